-- Mortgages (the tables are in 04_documents.sql): a host carries at most one
-- live (posted or rechecked) mortgage agreement, and one live monthly
-- deduction per period.
--
-- The mortgage-back row moves one period at a time: a deduction is stored
-- only while the host's row stands at the period before it (so two programs
-- deducting the same period cannot both get through, and a host without a
-- mortgage-back row gets none), and only the row's newest period is voided.
-- The SQLite form of the table function Fn_Host_MortgagePlan is one of the
-- program's own table functions, registered on every connection
-- (platform/SqliteBookFunctions.cpp).
CREATE UNIQUE INDEX IF NOT EXISTS UX_V_HostMortgageAgreement_LiveHost
  ON V_HostMortgageAgreement(Host_IID) WHERE Status IN (0, 1);
CREATE UNIQUE INDEX IF NOT EXISTS UX_V_HostMortgageReceiveMoney_LivePeriod
  ON V_HostMortgageReceiveMoney(Host_IID, PeriodIndex) WHERE Status >= 0;

-- A batch that moves a mortgage-back row from the period it expects checks
-- that a row moved: "insert into TavBatchGuard(Ok) select 0 where
-- changes()=0;" fails the whole batch when none did.
CREATE TABLE IF NOT EXISTS TavBatchGuard (
  Ok INTEGER CONSTRAINT "该主机的扣款进度已经改变(可能已由他人处理),请刷新后重试" CHECK (Ok = 1)
);
