-- One live document per host or per customer on a SQL Server account book:
-- a host has at most one posted or rechecked customer agreement, charge
-- agreement and host-check plan, and a customer at most one posted or
-- rechecked relationship plan. The check reads the other rows of the key
-- under update locks, so that of two programs saving one at once only the
-- first gets through. Triggers rather than unique indexes, so that a book
-- whose rows already break a rule is brought up to date all the same: those
-- rows stay editable and voidable; only a row that becomes live or moves to
-- another key is refused while another live row has its key. The file may
-- meet a book that has it already: its triggers are made again. Conventions
-- as in 01_framework.sql.

DROP TRIGGER IF EXISTS TR_V_HostCustAgreement_OneLive;
GO
CREATE TRIGGER TR_V_HostCustAgreement_OneLive ON V_HostCustAgreement AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             JOIN V_HostCustAgreement t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
             WHERE ISNULL(i.Status, 0) IN (0, 1) AND t.Status IN (0, 1))
    THROW 50331, N'该主机已经有客户合同(可能刚由其他操作员录入),请重新验证该主机。', 1;
END;
GO

DROP TRIGGER IF EXISTS TR_V_HostCustAgreement_OneLiveUpdate;
GO
CREATE TRIGGER TR_V_HostCustAgreement_OneLiveUpdate ON V_HostCustAgreement AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF (UPDATE(Status) OR UPDATE(Host_IID))
     AND EXISTS (SELECT 1 FROM inserted i
                 LEFT JOIN deleted d ON d.IID = i.IID
                 JOIN V_HostCustAgreement t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
                 WHERE ISNULL(i.Status, 0) IN (0, 1) AND t.Status IN (0, 1)
                   AND NOT (ISNULL(d.Status, 0) IN (0, 1) AND d.Host_IID = i.Host_IID))
    THROW 50332, N'该主机已经有客户合同(可能刚由其他操作员录入),请重新验证该主机。', 1;
END;
GO

DROP TRIGGER IF EXISTS TR_V_HostChargeAgreement_OneLive;
GO
CREATE TRIGGER TR_V_HostChargeAgreement_OneLive ON V_HostChargeAgreement AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             JOIN V_HostChargeAgreement t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
             WHERE ISNULL(i.Status, 0) IN (0, 1) AND t.Status IN (0, 1))
    THROW 50333, N'该主机已经有费用明细单(可能刚由其他操作员录入),请重新验证该主机。', 1;
END;
GO

DROP TRIGGER IF EXISTS TR_V_HostChargeAgreement_OneLiveUpdate;
GO
CREATE TRIGGER TR_V_HostChargeAgreement_OneLiveUpdate ON V_HostChargeAgreement AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF (UPDATE(Status) OR UPDATE(Host_IID))
     AND EXISTS (SELECT 1 FROM inserted i
                 LEFT JOIN deleted d ON d.IID = i.IID
                 JOIN V_HostChargeAgreement t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
                 WHERE ISNULL(i.Status, 0) IN (0, 1) AND t.Status IN (0, 1)
                   AND NOT (ISNULL(d.Status, 0) IN (0, 1) AND d.Host_IID = i.Host_IID))
    THROW 50334, N'该主机已经有费用明细单(可能刚由其他操作员录入),请重新验证该主机。', 1;
END;
GO

DROP TRIGGER IF EXISTS TR_V_CRMHostCheck_OneLive;
GO
CREATE TRIGGER TR_V_CRMHostCheck_OneLive ON V_CRMHostCheck AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             JOIN V_CRMHostCheck t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
             WHERE ISNULL(i.Status, 0) IN (0, 1) AND t.Status IN (0, 1))
    THROW 50335, N'该主机已经有点检计划(可能刚由其他操作员录入),请重新验证该主机。', 1;
END;
GO

DROP TRIGGER IF EXISTS TR_V_CRMHostCheck_OneLiveUpdate;
GO
CREATE TRIGGER TR_V_CRMHostCheck_OneLiveUpdate ON V_CRMHostCheck AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF (UPDATE(Status) OR UPDATE(Host_IID))
     AND EXISTS (SELECT 1 FROM inserted i
                 LEFT JOIN deleted d ON d.IID = i.IID
                 JOIN V_CRMHostCheck t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
                 WHERE ISNULL(i.Status, 0) IN (0, 1) AND t.Status IN (0, 1)
                   AND NOT (ISNULL(d.Status, 0) IN (0, 1) AND d.Host_IID = i.Host_IID))
    THROW 50336, N'该主机已经有点检计划(可能刚由其他操作员录入),请重新验证该主机。', 1;
END;
GO

DROP TRIGGER IF EXISTS TR_V_CRMRelationship_OneLive;
GO
CREATE TRIGGER TR_V_CRMRelationship_OneLive ON V_CRMRelationship AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             JOIN V_CRMRelationship t WITH (UPDLOCK, HOLDLOCK) ON t.Cust_IID = i.Cust_IID AND t.IID <> i.IID
             WHERE ISNULL(i.Status, 0) IN (0, 1) AND t.Status IN (0, 1))
    THROW 50337, N'该客户已建立客户关系管理(可能刚由其他操作员录入),请重新验证该客户。', 1;
END;
GO

DROP TRIGGER IF EXISTS TR_V_CRMRelationship_OneLiveUpdate;
GO
CREATE TRIGGER TR_V_CRMRelationship_OneLiveUpdate ON V_CRMRelationship AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF (UPDATE(Status) OR UPDATE(Cust_IID))
     AND EXISTS (SELECT 1 FROM inserted i
                 LEFT JOIN deleted d ON d.IID = i.IID
                 JOIN V_CRMRelationship t WITH (UPDLOCK, HOLDLOCK) ON t.Cust_IID = i.Cust_IID AND t.IID <> i.IID
                 WHERE ISNULL(i.Status, 0) IN (0, 1) AND t.Status IN (0, 1)
                   AND NOT (ISNULL(d.Status, 0) IN (0, 1) AND d.Cust_IID = i.Cust_IID))
    THROW 50338, N'该客户已建立客户关系管理(可能刚由其他操作员录入),请重新验证该客户。', 1;
END;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'40');
GO
