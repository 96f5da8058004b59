-- The provider side of a host: agreements, invoices received, payments and
-- prepayments (the tables are in 04_documents.sql).
--
-- A host carries at most one live (posted or rechecked) provider agreement,
-- host invoice received and freight invoice received: the forms check it,
-- and these indexes refuse a second one that two programs enter at once.
CREATE UNIQUE INDEX IF NOT EXISTS UX_V_HostProviderAgreement_LiveHost
  ON V_HostProviderAgreement(Host_IID) WHERE Status IN (0, 1);
CREATE UNIQUE INDEX IF NOT EXISTS UX_V_HostInVocieReceived_LiveHost
  ON V_HostInVocieReceived(Host_IID) WHERE Status IN (0, 1);
CREATE UNIQUE INDEX IF NOT EXISTS UX_V_FreightInVocieReceived_LiveHost
  ON V_FreightInVocieReceived(Host_IID) WHERE Status IN (0, 1);

-- What is left of a prepayment never goes below zero: a split larger than
-- the remainder, or two programs splitting the same prepayment past it, fail
-- as a whole and change nothing.
CREATE TRIGGER IF NOT EXISTS TR_V_Prepaid_RemainInsert BEFORE INSERT ON V_Prepaid
FOR EACH ROW WHEN round(ifnull(NEW.RemainAmount, 0), 4) < 0
BEGIN
  SELECT RAISE(ABORT, '预付款的现余金额不能小于零。');
END;

CREATE TRIGGER IF NOT EXISTS TR_V_Prepaid_RemainUpdate BEFORE UPDATE OF RemainAmount ON V_Prepaid
FOR EACH ROW WHEN round(ifnull(NEW.RemainAmount, 0), 4) < 0
BEGIN
  SELECT RAISE(ABORT, '预付款的现余金额不能小于零。');
END;
