-- The mortgage receivables round only what they compare: the open amount,
-- which the lists test against zero. The stored totals are read into
-- four-place money anyway, and SQLite's round() of each of them, for every
-- row the lists test, cost more than the rest of the lists' query. The
-- server's view has money columns and never rounded them.
DROP VIEW IF EXISTS R_Host_MortgageReceiveAble;
CREATE VIEW R_Host_MortgageReceiveAble (SalePlace_IID, Cust_IID, Bank_IID, Host_IID, BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingCnt, LeasingTotal, ReceivedAmount, LeasingReceiveAbleAmount) AS
WITH B AS (
  SELECT b.SalePlace_IID, b.Cust_IID, b.Bank_IID, b.Host_IID, ifnull(b.BackPrincipayTotal,0) AS BackPrincipayTotal,
    ifnull(b.BackInterestTotal,0) AS BackInterestTotal, ifnull(b.BackForfeitTotal,0) AS BackForfeitTotal,
    ifnull(b.LeasingCnt,0) AS LeasingCnt, ifnull(b.LeasingTotal,0) AS LeasingTotal,
    ifnull(k.ReceivedAmount,0) AS ReceivedAmount
  FROM CHostObject_MortgageBack b LEFT JOIN R_HostAdvanceReceived k ON k.Host_IID=b.Host_IID)
SELECT SalePlace_IID, Cust_IID, Bank_IID, Host_IID, BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingCnt,
  LeasingTotal, ReceivedAmount, round(LeasingTotal-ReceivedAmount,4)
FROM B;
