-- What came back of the dealer's advances, summed per host and kept in a
-- table, so that the advances lists read one row per financed host instead
-- of summing the host's repayments for every row they test.
--
-- One row per host with live (Status 0 or 1) advance repayments: their sum.
-- Triggers on the repayments recompute the row of the old and the new host a
-- write touched from the repayments themselves; they never add or subtract
-- amounts. A repayment that was not live and is not live changes nothing.
CREATE TABLE IF NOT EXISTS R_HostAdvanceReceived (
  Host_IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  ReceivedAmount REAL
) WITHOUT ROWID;

DROP TRIGGER IF EXISTS TR_V_HostLeasingReceived_SumIns;
CREATE TRIGGER TR_V_HostLeasingReceived_SumIns AFTER INSERT ON V_HostLeasingReceived
FOR EACH ROW WHEN NEW.Status IN (0,1)
BEGIN
  DELETE FROM R_HostAdvanceReceived WHERE Host_IID=NEW.Host_IID;
  INSERT INTO R_HostAdvanceReceived SELECT Host_IID, moneysum(Amount) FROM V_HostLeasingReceived
    WHERE Host_IID=NEW.Host_IID AND Status IN (0,1) GROUP BY Host_IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostLeasingReceived_SumUpd;
CREATE TRIGGER TR_V_HostLeasingReceived_SumUpd AFTER UPDATE OF Host_IID, Status, Amount ON V_HostLeasingReceived
FOR EACH ROW WHEN OLD.Status IN (0,1) OR NEW.Status IN (0,1)
BEGIN
  DELETE FROM R_HostAdvanceReceived WHERE Host_IID IN (OLD.Host_IID, NEW.Host_IID);
  INSERT INTO R_HostAdvanceReceived SELECT Host_IID, moneysum(Amount) FROM V_HostLeasingReceived
    WHERE Host_IID IN (OLD.Host_IID, NEW.Host_IID) AND Status IN (0,1) GROUP BY Host_IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostLeasingReceived_SumDel;
CREATE TRIGGER TR_V_HostLeasingReceived_SumDel AFTER DELETE ON V_HostLeasingReceived
FOR EACH ROW WHEN OLD.Status IN (0,1)
BEGIN
  DELETE FROM R_HostAdvanceReceived WHERE Host_IID=OLD.Host_IID;
  INSERT INTO R_HostAdvanceReceived SELECT Host_IID, moneysum(Amount) FROM V_HostLeasingReceived
    WHERE Host_IID=OLD.Host_IID AND Status IN (0,1) GROUP BY Host_IID;
END;

DELETE FROM R_HostAdvanceReceived;
INSERT INTO R_HostAdvanceReceived SELECT Host_IID, moneysum(Amount) FROM V_HostLeasingReceived
  WHERE Host_IID IS NOT NULL AND Status IN (0,1) GROUP BY Host_IID;

-- The advances of each financed host read the kept sums (the columns and
-- values of 21_reports.sql).
DROP VIEW IF EXISTS R_Host_MortgageReceiveAble;
CREATE VIEW R_Host_MortgageReceiveAble (SalePlace_IID, Cust_IID, Bank_IID, Host_IID, BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingCnt, LeasingTotal, ReceivedAmount, LeasingReceiveAbleAmount) AS
WITH B AS (
  SELECT b.SalePlace_IID, b.Cust_IID, b.Bank_IID, b.Host_IID, round(ifnull(b.BackPrincipayTotal,0),4) AS BackPrincipayTotal,
    round(ifnull(b.BackInterestTotal,0),4) AS BackInterestTotal, round(ifnull(b.BackForfeitTotal,0),4) AS BackForfeitTotal,
    ifnull(b.LeasingCnt,0) AS LeasingCnt, round(ifnull(b.LeasingTotal,0),4) AS LeasingTotal,
    ifnull(k.ReceivedAmount,0) AS ReceivedAmount
  FROM CHostObject_MortgageBack b LEFT JOIN R_HostAdvanceReceived k ON k.Host_IID=b.Host_IID)
SELECT SalePlace_IID, Cust_IID, Bank_IID, Host_IID, BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingCnt,
  LeasingTotal, ReceivedAmount, round(LeasingTotal-ReceivedAmount,4)
FROM B;
