-- Sales of hosts. A host carries at most one posted or rechecked customer
-- agreement and one such charge agreement (V_HostCustAgreement,
-- V_HostChargeAgreement, 04_documents.sql): the data base refuses a second
-- one inside the write transaction that saves it, so that of two programs
-- selling the same host at once only the first gets through. Voiding the
-- agreement makes the host sellable again.
CREATE TRIGGER IF NOT EXISTS TR_V_HostCustAgreement_OneLive BEFORE INSERT ON V_HostCustAgreement
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有客户合同(可能刚由其他客户合同售出),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostCustAgreement t
    WHERE t.Host_IID = NEW.Host_IID AND ifnull(t.Status, 0) IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_HostCustAgreement_OneLiveUpdate BEFORE UPDATE OF Status, Host_IID ON V_HostCustAgreement
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有客户合同(可能刚由其他客户合同售出),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostCustAgreement t
    WHERE t.Host_IID = NEW.Host_IID AND ifnull(t.Status, 0) IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_HostChargeAgreement_OneLive BEFORE INSERT ON V_HostChargeAgreement
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有费用明细单,请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostChargeAgreement t
    WHERE t.Host_IID = NEW.Host_IID AND ifnull(t.Status, 0) IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_V_HostChargeAgreement_OneLiveUpdate BEFORE UPDATE OF Status, Host_IID ON V_HostChargeAgreement
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有费用明细单,请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostChargeAgreement t
    WHERE t.Host_IID = NEW.Host_IID AND ifnull(t.Status, 0) IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE INDEX IF NOT EXISTS IX_V_HostCustAgreement_SalePlace_IID ON V_HostCustAgreement(SalePlace_IID);
CREATE INDEX IF NOT EXISTS IX_V_HostChargeAgreement_SN ON V_HostChargeAgreement(SN);
