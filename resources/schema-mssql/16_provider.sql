-- The provider side of a host on a SQL Server account book: at most one
-- live provider agreement, host invoice and freight invoice received per
-- host, and what is left of a prepayment never below zero.
-- Conventions as in 01_framework.sql.
CREATE UNIQUE INDEX UX_V_HostProviderAgreement_LiveHost
  ON V_HostProviderAgreement(Host_IID) WHERE Status IN (0, 1);
CREATE UNIQUE INDEX UX_V_HostInVocieReceived_LiveHost
  ON V_HostInVocieReceived(Host_IID) WHERE Status IN (0, 1);
CREATE UNIQUE INDEX UX_V_FreightInVocieReceived_LiveHost
  ON V_FreightInVocieReceived(Host_IID) WHERE Status IN (0, 1);
GO

CREATE TRIGGER TR_V_Prepaid_RemainInsert ON V_Prepaid AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             WHERE ISNULL(i.RemainAmount, 0) < 0)
    THROW 50151, N'预付款的现余金额不能小于零。', 1;
END;
GO

CREATE TRIGGER TR_V_Prepaid_RemainUpdate ON V_Prepaid AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             WHERE ISNULL(i.RemainAmount, 0) < 0)
    THROW 50152, N'预付款的现余金额不能小于零。', 1;
END;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'16');
GO
