-- Sales of hosts on a SQL Server account book: a host has at most one posted
-- or rechecked customer agreement and one such charge agreement. The checks
-- read the other documents of the host under update locks, so that of two
-- programs selling the same host at once only the first gets through.
-- Conventions as in 01_framework.sql.
CREATE TRIGGER TR_V_HostCustAgreement_OneLive ON V_HostCustAgreement AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             JOIN V_HostCustAgreement t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
             WHERE ISNULL(i.Status, 0) IN (0, 1) AND ISNULL(t.Status, 0) IN (0, 1))
    THROW 50181, N'该主机已经有客户合同(可能刚由其他客户合同售出),请重新验证该主机。', 1;
END;
GO

CREATE TRIGGER TR_V_HostCustAgreement_OneLiveUpdate ON V_HostCustAgreement AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF (UPDATE(Status) OR UPDATE(Host_IID))
     AND EXISTS (SELECT 1 FROM inserted i
                 JOIN V_HostCustAgreement t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
                 WHERE ISNULL(i.Status, 0) IN (0, 1) AND ISNULL(t.Status, 0) IN (0, 1))
    THROW 50182, N'该主机已经有客户合同(可能刚由其他客户合同售出),请重新验证该主机。', 1;
END;
GO

CREATE TRIGGER TR_V_HostChargeAgreement_OneLive ON V_HostChargeAgreement AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             JOIN V_HostChargeAgreement t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
             WHERE ISNULL(i.Status, 0) IN (0, 1) AND ISNULL(t.Status, 0) IN (0, 1))
    THROW 50183, N'该主机已经有费用明细单,请重新验证该主机。', 1;
END;
GO

CREATE TRIGGER TR_V_HostChargeAgreement_OneLiveUpdate ON V_HostChargeAgreement AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF (UPDATE(Status) OR UPDATE(Host_IID))
     AND EXISTS (SELECT 1 FROM inserted i
                 JOIN V_HostChargeAgreement t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
                 WHERE ISNULL(i.Status, 0) IN (0, 1) AND ISNULL(t.Status, 0) IN (0, 1))
    THROW 50184, N'该主机已经有费用明细单,请重新验证该主机。', 1;
END;
GO

CREATE INDEX IX_V_HostCustAgreement_SalePlace_IID ON V_HostCustAgreement(SalePlace_IID);
GO

CREATE INDEX IX_V_HostChargeAgreement_SN ON V_HostChargeAgreement(SN);
GO
