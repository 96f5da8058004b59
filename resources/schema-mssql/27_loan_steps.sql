-- Loan steps of financed hosts on a SQL Server account book: the same
-- tables, chain and rules as resources/schema/27_loan_steps.sql. Conventions
-- as in 01_framework.sql. A date not set is 1900-01-01 here: only a date
-- from 1900-01-02 on counts as set. The triggers act on whole statements
-- here and row by row in SQLite, so a statement that writes or removes two
-- history rows of one host is refused (the order of its rows is not known).
CREATE TABLE V_HostLoanStepLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostLoanStepLog PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT -1,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  WorkProcessIID uniqueidentifier NULL,
  BankLoanDate datetime NULL,
  DocToBankDate datetime NULL
);
CREATE INDEX IX_V_HostLoanStepLog_Host_IID ON V_HostLoanStepLog(Host_IID);
CREATE INDEX IX_V_HostLoanStepLog_VrDate ON V_HostLoanStepLog(VrDate);
GO

CREATE TABLE RHostLoanStepWorkProcessLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_RHostLoanStepWorkProcessLog PRIMARY KEY DEFAULT newid(),
  PriorIID uniqueidentifier NULL,
  Host_IID uniqueidentifier NULL,
  ToWorkProcessIID uniqueidentifier NULL,
  BankLoanDate datetime NULL,
  DocToBankDate datetime NULL,
  VSN nvarchar(200) NULL,
  VSourceIID uniqueidentifier NULL,
  VSourceTypeIID uniqueidentifier NULL,
  VSourceVrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_RHostLoanStepWorkProcessLog_Host_IID ON RHostLoanStepWorkProcessLog(Host_IID);
CREATE INDEX IX_RHostLoanStepWorkProcessLog_VSourceIID ON RHostLoanStepWorkProcessLog(VSourceIID);
CREATE INDEX IX_RHostLoanStepWorkProcessLog_PriorIID ON RHostLoanStepWorkProcessLog(PriorIID);
GO

-- The program's batches check the host's step with IF NOT EXISTS ... THROW
-- here; the table is kept so that both books have the same objects.
CREATE TABLE TavLoanStepGuard (
  Ok int CONSTRAINT CK_TavLoanStepGuard_Step CHECK (Ok = 1)
);
GO

CREATE TRIGGER TR_RHostLoanStepWorkProcessLog_Prior ON RHostLoanStepWorkProcessLog AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT Host_IID FROM inserted WHERE Host_IID IS NOT NULL GROUP BY Host_IID HAVING COUNT(*) > 1)
    THROW 50271, N'一条语句只能写入同一主机的一条融资进度记录。', 1;
  IF EXISTS (SELECT 1 FROM inserted i WHERE i.PriorIID IS NULL
             AND (SELECT COUNT(*) FROM RHostLoanStepWorkProcessLog p WHERE p.Host_IID = i.Host_IID AND p.IID <> i.IID
                  AND NOT EXISTS (SELECT 1 FROM RHostLoanStepWorkProcessLog n WHERE n.PriorIID = p.IID)) > 1)
    THROW 50272, N'该主机的融资进度记录有两个末端,无法接续,请检查该主机的融资进度表。', 1;
  UPDATE m SET PriorIID = (SELECT p.IID FROM RHostLoanStepWorkProcessLog p
    WHERE p.Host_IID = m.Host_IID AND p.IID <> m.IID
      AND NOT EXISTS (SELECT 1 FROM RHostLoanStepWorkProcessLog n WHERE n.PriorIID = p.IID))
  FROM RHostLoanStepWorkProcessLog m JOIN inserted i ON i.IID = m.IID
  WHERE m.PriorIID IS NULL;
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostLoanStepWorkProcessLog_Prior', @order = N'First', @stmttype = N'INSERT';
GO

CREATE TRIGGER TR_RHostLoanStepWorkProcessLog_Follow ON RHostLoanStepWorkProcessLog AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  UPDATE s SET WorkProcessIID = i.ToWorkProcessIID, WorkProcessVrDate = i.VSourceVrDate,
    DocToBankDate = CASE WHEN i.DocToBankDate >= N'19000102' THEN i.DocToBankDate ELSE s.DocToBankDate END,
    BankLoanDate = CASE WHEN i.BankLoanDate >= N'19000102' THEN i.BankLoanDate ELSE s.BankLoanDate END,
    ModifiedTime = getdate()
  FROM CHostObject_LoanStep s JOIN inserted i ON i.Host_IID = s.Host_IID;
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostLoanStepWorkProcessLog_Follow', @order = N'Last', @stmttype = N'INSERT';
GO

CREATE TRIGGER TR_RHostLoanStepWorkProcessLog_KeepChain ON RHostLoanStepWorkProcessLog AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT Host_IID FROM deleted WHERE Host_IID IS NOT NULL GROUP BY Host_IID HAVING COUNT(*) > 1)
    THROW 50273, N'一条语句只能删除同一主机的一条融资进度记录,请逐张作废融资进度表。', 1;
  IF EXISTS (SELECT 1 FROM deleted d JOIN RHostLoanStepWorkProcessLog n ON n.PriorIID = d.IID)
    THROW 50274, N'请先作废后续操作', 1;
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostLoanStepWorkProcessLog_KeepChain', @order = N'First', @stmttype = N'DELETE';
GO

CREATE TRIGGER TR_RHostLoanStepWorkProcessLog_StepBack ON RHostLoanStepWorkProcessLog AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  UPDATE s SET
    WorkProcessIID = ISNULL(p.ToWorkProcessIID, 'E250AE7B-2E67-452A-9572-EE19DBB5F516'),
    WorkProcessVrDate = ISNULL(p.VSourceVrDate, (SELECT MAX(a.VrDate) FROM V_HostCustAgreement a
      WHERE a.Host_IID = d.Host_IID AND a.Status >= 0)),
    DocToBankDate = (SELECT TOP 1 r.DocToBankDate FROM RHostLoanStepWorkProcessLog r WHERE r.Host_IID = d.Host_IID
      AND r.DocToBankDate >= N'19000102' ORDER BY r.EstablishTime DESC),
    BankLoanDate = (SELECT TOP 1 r.BankLoanDate FROM RHostLoanStepWorkProcessLog r WHERE r.Host_IID = d.Host_IID
      AND r.BankLoanDate >= N'19000102' ORDER BY r.EstablishTime DESC),
    ModifiedTime = getdate()
  FROM CHostObject_LoanStep s JOIN deleted d ON d.Host_IID = s.Host_IID
    LEFT JOIN RHostLoanStepWorkProcessLog p ON p.IID = d.PriorIID;
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostLoanStepWorkProcessLog_StepBack', @order = N'Last', @stmttype = N'DELETE';
GO

-- Hosts whose loan is not paid out yet and that have no live mortgage
-- agreement: the fourteen columns of CHostObject_LoanStep in their order.
CREATE VIEW R_CHostObject_LoanStep_NoLoanedWithoutMortagageAgreement (Host_IID, EstablishTime, ModifiedTime, Comments, SalePlace_IID, Cust_IID, Bank_IID, BankName, SaleStyle, WorkProcessIID, WorkProcessVrDate, WorkProcessCompleted, DocToBankDate, BankLoanDate) AS
SELECT s.Host_IID, s.EstablishTime, s.ModifiedTime, s.Comments, s.SalePlace_IID, s.Cust_IID, s.Bank_IID, s.BankName,
  s.SaleStyle, s.WorkProcessIID, s.WorkProcessVrDate, s.WorkProcessCompleted, s.DocToBankDate, s.BankLoanDate
FROM CHostObject_LoanStep s
WHERE ISNULL(s.BankLoanDate, N'19000101') < N'19000102'
  AND NOT EXISTS (SELECT 1 FROM V_HostMortgageAgreement m WHERE m.Host_IID = s.Host_IID AND m.Status IN (0, 1));
GO

-- Hosts whose loan is paid out: the same fourteen columns.
CREATE VIEW R_CHostObject_LoanStep_Loaned (Host_IID, EstablishTime, ModifiedTime, Comments, SalePlace_IID, Cust_IID, Bank_IID, BankName, SaleStyle, WorkProcessIID, WorkProcessVrDate, WorkProcessCompleted, DocToBankDate, BankLoanDate) AS
SELECT s.Host_IID, s.EstablishTime, s.ModifiedTime, s.Comments, s.SalePlace_IID, s.Cust_IID, s.Bank_IID, s.BankName,
  s.SaleStyle, s.WorkProcessIID, s.WorkProcessVrDate, s.WorkProcessCompleted, s.DocToBankDate, s.BankLoanDate
FROM CHostObject_LoanStep s
WHERE s.BankLoanDate >= N'19000102';
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'27');
GO
