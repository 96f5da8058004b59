-- Loan steps of financed hosts (conventions as in 04_documents.sql).
--
-- A loan-step log (V_HostLoanStepLog) records that a host's bank loan has
-- reached a step of the work-process register; saving it writes one row of
-- the host's step history (RHostLoanStepWorkProcessLog) in the same batch.
-- The history of a host is one chain: a new row points at the host's row
-- that no other row points at (PriorIID). The host's loan-step row
-- (CHostObject_LoanStep) follows the end of the chain: its step and the
-- step's date are those of the newest row, its two dates the newest dates
-- that were logged. A history row goes only while no later row points at
-- it (the later logs are voided first, newest first), and the host's row
-- then steps back to the row before it, or to the first loan step when none
-- is left. A date not set is stored as '' (SQL Server: 1900-01-01): only a
-- date from 1900-01-02 on counts as set.
CREATE TABLE IF NOT EXISTS V_HostLoanStepLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT -1,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  WorkProcessIID TEXT COLLATE NOCASE,
  BankLoanDate TEXT,
  DocToBankDate TEXT
);
CREATE INDEX IF NOT EXISTS IX_V_HostLoanStepLog_Host_IID ON V_HostLoanStepLog(Host_IID);
CREATE INDEX IF NOT EXISTS IX_V_HostLoanStepLog_VrDate ON V_HostLoanStepLog(VrDate);

CREATE TABLE IF NOT EXISTS RHostLoanStepWorkProcessLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PriorIID TEXT COLLATE NOCASE,
  Host_IID TEXT COLLATE NOCASE,
  ToWorkProcessIID TEXT COLLATE NOCASE,
  BankLoanDate TEXT,
  DocToBankDate TEXT,
  VSN TEXT,
  VSourceIID TEXT COLLATE NOCASE,
  VSourceTypeIID TEXT COLLATE NOCASE,
  VSourceVrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IF NOT EXISTS IX_RHostLoanStepWorkProcessLog_Host_IID ON RHostLoanStepWorkProcessLog(Host_IID);
CREATE INDEX IF NOT EXISTS IX_RHostLoanStepWorkProcessLog_VSourceIID ON RHostLoanStepWorkProcessLog(VSourceIID);
CREATE INDEX IF NOT EXISTS IX_RHostLoanStepWorkProcessLog_PriorIID ON RHostLoanStepWorkProcessLog(PriorIID);

-- A log saved for a step the host no longer stands at when it was started
-- (another user logged a step first), or for a host without a loan-step
-- row, fails its batch: "insert into TavLoanStepGuard(Ok) select 0 where
-- not exists (...)".
CREATE TABLE IF NOT EXISTS TavLoanStepGuard (
  Ok INTEGER CONSTRAINT "该主机的融资进度已经改变(可能已由他人处理),或该主机没有融资进度记录,请刷新后重试" CHECK (Ok = 1)
);

CREATE TRIGGER IF NOT EXISTS TR_RHostLoanStepWorkProcessLog_Prior AFTER INSERT ON RHostLoanStepWorkProcessLog
FOR EACH ROW WHEN NEW.PriorIID IS NULL
BEGIN
  SELECT RAISE(ABORT, '该主机的融资进度记录有两个末端,无法接续,请检查该主机的融资进度表。')
  WHERE (SELECT count(*) FROM RHostLoanStepWorkProcessLog p WHERE p.Host_IID = NEW.Host_IID AND p.rowid <> NEW.rowid
    AND NOT EXISTS (SELECT 1 FROM RHostLoanStepWorkProcessLog n WHERE n.PriorIID = p.IID)) > 1;
  UPDATE RHostLoanStepWorkProcessLog SET PriorIID = (SELECT p.IID FROM RHostLoanStepWorkProcessLog p
    WHERE p.Host_IID = NEW.Host_IID AND p.rowid <> NEW.rowid
      AND NOT EXISTS (SELECT 1 FROM RHostLoanStepWorkProcessLog n WHERE n.PriorIID = p.IID))
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER IF NOT EXISTS TR_RHostLoanStepWorkProcessLog_Follow AFTER INSERT ON RHostLoanStepWorkProcessLog
FOR EACH ROW
BEGIN
  UPDATE CHostObject_LoanStep SET
    WorkProcessIID = NEW.ToWorkProcessIID,
    WorkProcessVrDate = NEW.VSourceVrDate,
    DocToBankDate = CASE WHEN ifnull(NEW.DocToBankDate, '') >= '1900-01-02' THEN NEW.DocToBankDate ELSE DocToBankDate END,
    BankLoanDate = CASE WHEN ifnull(NEW.BankLoanDate, '') >= '1900-01-02' THEN NEW.BankLoanDate ELSE BankLoanDate END,
    ModifiedTime = strftime('%Y-%m-%d %H:%M:%f','now','localtime')
  WHERE Host_IID = NEW.Host_IID;
END;

CREATE TRIGGER IF NOT EXISTS TR_RHostLoanStepWorkProcessLog_KeepChain BEFORE DELETE ON RHostLoanStepWorkProcessLog
FOR EACH ROW
BEGIN
  SELECT RAISE(ABORT, '请先作废后续操作')
  WHERE EXISTS (SELECT 1 FROM RHostLoanStepWorkProcessLog n WHERE n.PriorIID = OLD.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_RHostLoanStepWorkProcessLog_StepBack AFTER DELETE ON RHostLoanStepWorkProcessLog
FOR EACH ROW
BEGIN
  UPDATE CHostObject_LoanStep SET
    WorkProcessIID = ifnull((SELECT p.ToWorkProcessIID FROM RHostLoanStepWorkProcessLog p WHERE p.IID = OLD.PriorIID),
      '{E250AE7B-2E67-452A-9572-EE19DBB5F516}'),
    WorkProcessVrDate = ifnull((SELECT p.VSourceVrDate FROM RHostLoanStepWorkProcessLog p WHERE p.IID = OLD.PriorIID),
      (SELECT max(a.VrDate) FROM V_HostCustAgreement a WHERE a.Host_IID = OLD.Host_IID AND a.Status >= 0)),
    DocToBankDate = (SELECT p.DocToBankDate FROM RHostLoanStepWorkProcessLog p WHERE p.Host_IID = OLD.Host_IID
      AND ifnull(p.DocToBankDate, '') >= '1900-01-02' ORDER BY p.EstablishTime DESC, p.rowid DESC LIMIT 1),
    BankLoanDate = (SELECT p.BankLoanDate FROM RHostLoanStepWorkProcessLog p WHERE p.Host_IID = OLD.Host_IID
      AND ifnull(p.BankLoanDate, '') >= '1900-01-02' ORDER BY p.EstablishTime DESC, p.rowid DESC LIMIT 1),
    ModifiedTime = strftime('%Y-%m-%d %H:%M:%f','now','localtime')
  WHERE Host_IID = OLD.Host_IID;
END;

-- Hosts whose loan is not paid out yet and that have no live mortgage
-- agreement: the fourteen columns of CHostObject_LoanStep in their order.
DROP VIEW IF EXISTS R_CHostObject_LoanStep_NoLoanedWithoutMortagageAgreement;
CREATE VIEW R_CHostObject_LoanStep_NoLoanedWithoutMortagageAgreement (Host_IID, EstablishTime, ModifiedTime, Comments, SalePlace_IID, Cust_IID, Bank_IID, BankName, SaleStyle, WorkProcessIID, WorkProcessVrDate, WorkProcessCompleted, DocToBankDate, BankLoanDate) AS
SELECT s.Host_IID, s.EstablishTime, s.ModifiedTime, s.Comments, s.SalePlace_IID, s.Cust_IID, s.Bank_IID, s.BankName,
  s.SaleStyle, s.WorkProcessIID, s.WorkProcessVrDate, s.WorkProcessCompleted, s.DocToBankDate, s.BankLoanDate
FROM CHostObject_LoanStep s
WHERE ifnull(s.BankLoanDate, '') < '1900-01-02'
  AND NOT EXISTS (SELECT 1 FROM V_HostMortgageAgreement m WHERE m.Host_IID = s.Host_IID AND m.Status IN (0, 1));

-- Hosts whose loan is paid out: the same fourteen columns.
DROP VIEW IF EXISTS R_CHostObject_LoanStep_Loaned;
CREATE VIEW R_CHostObject_LoanStep_Loaned (Host_IID, EstablishTime, ModifiedTime, Comments, SalePlace_IID, Cust_IID, Bank_IID, BankName, SaleStyle, WorkProcessIID, WorkProcessVrDate, WorkProcessCompleted, DocToBankDate, BankLoanDate) AS
SELECT s.Host_IID, s.EstablishTime, s.ModifiedTime, s.Comments, s.SalePlace_IID, s.Cust_IID, s.Bank_IID, s.BankName,
  s.SaleStyle, s.WorkProcessIID, s.WorkProcessVrDate, s.WorkProcessCompleted, s.DocToBankDate, s.BankLoanDate
FROM CHostObject_LoanStep s
WHERE ifnull(s.BankLoanDate, '') >= '1900-01-02';
