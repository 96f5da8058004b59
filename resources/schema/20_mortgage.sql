-- Mortgages (the tables are in 04_documents.sql): a host carries at most one
-- live (posted or rechecked) mortgage agreement, and one live monthly
-- deduction per period.
--
-- The mortgage-back row moves one period at a time: a deduction is stored
-- only while the host's row stands at the period before it (so two programs
-- deducting the same period cannot both get through, and a host without a
-- mortgage-back row gets none), and only the row's newest period is voided.
-- The SQLite form of the table function Fn_Host_MortgagePlan is registered
-- on the connection (platform/SqliteTableFunctions.cpp).
CREATE UNIQUE INDEX IF NOT EXISTS UX_V_HostMortgageAgreement_LiveHost
  ON V_HostMortgageAgreement(Host_IID) WHERE Status IN (0, 1);
CREATE UNIQUE INDEX IF NOT EXISTS UX_V_HostMortgageReceiveMoney_LivePeriod
  ON V_HostMortgageReceiveMoney(Host_IID, PeriodIndex) WHERE Status >= 0;

CREATE TRIGGER IF NOT EXISTS TR_V_HostMortgageReceiveMoney_NextPeriod BEFORE INSERT ON V_HostMortgageReceiveMoney
FOR EACH ROW WHEN NEW.Status >= 0 AND ifnull((SELECT b.BackPeriodIndex FROM CHostObject_MortgageBack b
                                             WHERE b.Host_IID = NEW.Host_IID), -1) <> NEW.PeriodIndex - 1
BEGIN
  SELECT RAISE(ABORT, '该主机的扣款进度已经改变(可能已由他人扣款),或该主机没有融资合同,本期扣款不能保存。');
END;

-- The void steps the row back first; the deduction must then be the period after it.
CREATE TRIGGER IF NOT EXISTS TR_V_HostMortgageReceiveMoney_VoidNewest BEFORE UPDATE OF Status ON V_HostMortgageReceiveMoney
FOR EACH ROW WHEN NEW.Status < 0 AND OLD.Status >= 0
  AND ifnull((SELECT b.BackPeriodIndex FROM CHostObject_MortgageBack b WHERE b.Host_IID = OLD.Host_IID), -1) <> OLD.PeriodIndex - 1
BEGIN
  SELECT RAISE(ABORT, '只能作废该主机最近一期的扣款(可能已由他人处理),请刷新后重试。');
END;
