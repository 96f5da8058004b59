-- One live document per host or per customer, held by the data base for the
-- kinds whose forms check it: a host has at most one posted or rechecked
-- customer agreement, charge agreement and host-check plan, and a customer
-- at most one posted or rechecked relationship plan (drafts and invalid
-- documents do not count). The save tests the same inside its write
-- transaction and tells the user the kind's own message; these triggers
-- refuse the row whatever writes it, so that of two programs saving one at
-- once only the first gets through.
--
-- Triggers rather than unique indexes, so that a book whose rows already
-- break a rule is brought up to date all the same: those rows stay, and stay
-- editable and voidable; only a row that becomes live (a new one, a posted
-- draft) or moves to another key is refused while another live row has its
-- key. Conventions as in 01_framework.sql.

CREATE TRIGGER IF NOT EXISTS TR_V_HostCustAgreement_OneLive BEFORE INSERT ON V_HostCustAgreement
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有客户合同(可能刚由其他操作员录入),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostCustAgreement t
    WHERE t.Host_IID = NEW.Host_IID AND t.Status IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_HostCustAgreement_OneLiveUpdate BEFORE UPDATE OF Status, Host_IID ON V_HostCustAgreement
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
  AND NOT (ifnull(OLD.Status, 0) IN (0, 1) AND OLD.Host_IID IS NEW.Host_IID)
BEGIN
  SELECT RAISE(ABORT, '该主机已经有客户合同(可能刚由其他操作员录入),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostCustAgreement t
    WHERE t.Host_IID = NEW.Host_IID AND t.Status IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_HostChargeAgreement_OneLive BEFORE INSERT ON V_HostChargeAgreement
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有费用明细单(可能刚由其他操作员录入),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostChargeAgreement t
    WHERE t.Host_IID = NEW.Host_IID AND t.Status IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_HostChargeAgreement_OneLiveUpdate BEFORE UPDATE OF Status, Host_IID ON V_HostChargeAgreement
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
  AND NOT (ifnull(OLD.Status, 0) IN (0, 1) AND OLD.Host_IID IS NEW.Host_IID)
BEGIN
  SELECT RAISE(ABORT, '该主机已经有费用明细单(可能刚由其他操作员录入),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostChargeAgreement t
    WHERE t.Host_IID = NEW.Host_IID AND t.Status IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_CRMHostCheck_OneLive BEFORE INSERT ON V_CRMHostCheck
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有点检计划(可能刚由其他操作员录入),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_CRMHostCheck t
    WHERE t.Host_IID = NEW.Host_IID AND t.Status IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_CRMHostCheck_OneLiveUpdate BEFORE UPDATE OF Status, Host_IID ON V_CRMHostCheck
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
  AND NOT (ifnull(OLD.Status, 0) IN (0, 1) AND OLD.Host_IID IS NEW.Host_IID)
BEGIN
  SELECT RAISE(ABORT, '该主机已经有点检计划(可能刚由其他操作员录入),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_CRMHostCheck t
    WHERE t.Host_IID = NEW.Host_IID AND t.Status IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_CRMRelationship_OneLive BEFORE INSERT ON V_CRMRelationship
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Cust_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该客户已建立客户关系管理(可能刚由其他操作员录入),请重新验证该客户。')
  WHERE EXISTS (SELECT 1 FROM V_CRMRelationship t
    WHERE t.Cust_IID = NEW.Cust_IID AND t.Status IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_CRMRelationship_OneLiveUpdate BEFORE UPDATE OF Status, Cust_IID ON V_CRMRelationship
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Cust_IID IS NOT NULL
  AND NOT (ifnull(OLD.Status, 0) IN (0, 1) AND OLD.Cust_IID IS NEW.Cust_IID)
BEGIN
  SELECT RAISE(ABORT, '该客户已建立客户关系管理(可能刚由其他操作员录入),请重新验证该客户。')
  WHERE EXISTS (SELECT 1 FROM V_CRMRelationship t
    WHERE t.Cust_IID = NEW.Cust_IID AND t.Status IN (0, 1) AND t.IID <> NEW.IID);
END;
