-- The report views of a SQL Server account book: receivables on credit with
-- the age of the customer's own part, the advances and deductions of financed
-- hosts, stock at its holders and moved out, the payables with this month's
-- figures, the periods of the live customer agreements and the charts over
-- them. Ages compare whole days (a due date of today is in period) and add
-- calendar months (the month's last day when it is shorter). Conventions as
-- in 01_framework.sql.
-- Every view of this file is dropped first (those that read others before
-- them), so that the file runs again over a book that has them.
DROP VIEW IF EXISTS R_MoneySourceReceiveAbleAmount;
DROP VIEW IF EXISTS R_CreditReceiveAble;
DROP VIEW IF EXISTS R_CreditInPeriodReceiveAble;
DROP VIEW IF EXISTS R_Credit1MonthReceiveAble;
DROP VIEW IF EXISTS R_Credit6MonthReceiveAble;
DROP VIEW IF EXISTS R_Credit6_12MonthReceiveAble;
DROP VIEW IF EXISTS R_Credit1_2YearReceiveAble;
DROP VIEW IF EXISTS R_CreditMoreThan2YearReceiveAble;
DROP VIEW IF EXISTS R_CreditNoDueDateReceiveAble;
DROP VIEW IF EXISTS R_CreditReceiveAbleAged;
DROP VIEW IF EXISTS R_CreditPayAble;
DROP VIEW IF EXISTS R_Host_MortgageReceiveAble;
DROP VIEW IF EXISTS R_Chart_HostStorage_ByOrgan;
DROP VIEW IF EXISTS R_LocalHostStorage;
DROP VIEW IF EXISTS R_MoveOutHostStorage;
DROP VIEW IF EXISTS R_Detail_PeriodAgreement;
DROP VIEW IF EXISTS R_ReportClock;
GO

-- Today and the bounds of this month, as the views compare them.
CREATE VIEW R_ReportClock (Today, MonthStart, NextMonthStart) AS
SELECT CAST(getdate() AS date), DATEADD(month, DATEDIFF(month, 0, getdate()), 0), DATEADD(month, DATEDIFF(month, 0, getdate()) + 1, 0);
GO

-- Every credit sale with money open and the age of the customer's own part:
-- 0 in period, 1 within one month, 2 within six, 3 within twelve, 4 within
-- twenty-four months, 5 longer, 6 open without a due date; NULL when settled.
CREATE VIEW R_CreditReceiveAbleAged (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate, CustOpen, Age) AS
WITH C AS (
  SELECT r.VAgreementIID, r.SalePlace_IID, r.Host_IID, r.Cust_IID, r.HostPrice, r.ChargePrice, r.HostReceivedAmount,
    r.ChargeReceivedAmount, r.CustPrice, r.CustReceivedAmount, r.LeasingTotal, r.LeasingReceivedAmount, r.PayStyleEx, r.VrDate,
    (SELECT min(p.MaturityDate) FROM R_CustAgreement_PeriodPrice p
      WHERE p.VAgreementIID=r.VAgreementIID AND round(isnull(p.MaturityPrice,0)-r.CustReceivedAmount,4)>0) AS Due,
    round(r.CustPrice-r.CustReceivedAmount,4) AS CustOpen
  FROM R_CustAgreementReceived r
  WHERE r.PayStyleEx<>0
    AND (round(r.HostPrice+r.ChargePrice-r.HostReceivedAmount-r.ChargeReceivedAmount,4)<>0
         OR round(r.LeasingTotal-r.LeasingReceivedAmount,4)<>0))
SELECT C.SalePlace_IID, C.Host_IID, C.Cust_IID, C.HostPrice, C.ChargePrice, C.HostReceivedAmount, C.ChargeReceivedAmount,
  C.CustPrice, C.CustReceivedAmount, C.Due,
  (SELECT isnull(max(p.MaturityPrice),0) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=C.VAgreementIID AND p.MaturityDate<K.MonthStart),
  (SELECT isnull(max(p.MaturityPrice),0) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=C.VAgreementIID AND p.MaturityDate<K.NextMonthStart),
  C.LeasingTotal, C.LeasingReceivedAmount, C.PayStyleEx,
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=C.Host_IID AND m.Status IN (0,1)
     AND isnull(m.MoneySource,0)<>1 AND m.VrDate>=K.MonthStart AND m.VrDate<K.NextMonthStart),
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=C.Host_IID AND m.Status IN (0,1)
     AND m.MoneySource=1 AND m.VrDate>=K.MonthStart AND m.VrDate<K.NextMonthStart),
  (SELECT isnull(SUM(l.Amount),0) FROM V_HostLeasingReceived l WHERE l.Host_IID=C.Host_IID AND l.Status IN (0,1)
     AND l.VrDate>=K.MonthStart AND l.VrDate<K.NextMonthStart),
  C.VrDate, C.CustOpen,
  CASE WHEN C.CustOpen<=0 THEN NULL
    WHEN C.Due IS NULL OR YEAR(C.Due)<1900 THEN 6
    WHEN K.Today<=CAST(C.Due AS date) THEN 0
    WHEN K.Today<DATEADD(month, 1, CAST(C.Due AS date)) THEN 1
    WHEN K.Today<DATEADD(month, 6, CAST(C.Due AS date)) THEN 2
    WHEN K.Today<DATEADD(month, 12, CAST(C.Due AS date)) THEN 3
    WHEN K.Today<DATEADD(month, 24, CAST(C.Due AS date)) THEN 4
    ELSE 5 END
FROM C CROSS JOIN R_ReportClock K;
GO

-- The credit receivables lists: all of them, and one per age of the
-- customer's part (the open part without a due date is listed apart).
CREATE VIEW R_CreditReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate
FROM R_CreditReceiveAbleAged;
GO

CREATE VIEW R_CreditInPeriodReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate
FROM R_CreditReceiveAbleAged WHERE Age=0;
GO

CREATE VIEW R_Credit1MonthReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate
FROM R_CreditReceiveAbleAged WHERE Age=1;
GO

CREATE VIEW R_Credit6MonthReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate
FROM R_CreditReceiveAbleAged WHERE Age=2;
GO

CREATE VIEW R_Credit6_12MonthReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate
FROM R_CreditReceiveAbleAged WHERE Age=3;
GO

CREATE VIEW R_Credit1_2YearReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate
FROM R_CreditReceiveAbleAged WHERE Age=4;
GO

CREATE VIEW R_CreditMoreThan2YearReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate
FROM R_CreditReceiveAbleAged WHERE Age=5;
GO

CREATE VIEW R_CreditNoDueDateReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate
FROM R_CreditReceiveAbleAged WHERE Age=6;
GO

-- The advances paid for each financed host (one row per mortgage-back row),
-- what came back of them and what the bank deducted so far.
CREATE VIEW R_Host_MortgageReceiveAble (SalePlace_IID, Cust_IID, Bank_IID, Host_IID, BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingCnt, LeasingTotal, ReceivedAmount, LeasingReceiveAbleAmount) AS
WITH B AS (
  SELECT b.SalePlace_IID, b.Cust_IID, b.Bank_IID, b.Host_IID, isnull(b.BackPrincipayTotal,0) AS BackPrincipayTotal,
    isnull(b.BackInterestTotal,0) AS BackInterestTotal, isnull(b.BackForfeitTotal,0) AS BackForfeitTotal,
    isnull(b.LeasingCnt,0) AS LeasingCnt, isnull(b.LeasingTotal,0) AS LeasingTotal,
    (SELECT isnull(SUM(r.Amount),0) FROM V_HostLeasingReceived r WHERE r.Host_IID=b.Host_IID AND r.Status IN (0,1)) AS ReceivedAmount
  FROM CHostObject_MortgageBack b)
SELECT SalePlace_IID, Cust_IID, Bank_IID, Host_IID, BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingCnt,
  LeasingTotal, ReceivedAmount, round(LeasingTotal-ReceivedAmount,4)
FROM B;
GO

-- Receivables on credit by who owes them: the financed part of the hosts the
-- bank has not loaned yet and of the others, the customer's own part by its
-- age (each slice the sum of its ageing list) and the advances.
CREATE VIEW R_MoneySourceReceiveAbleAmount (CatalogIID, CatalogName, ReceiveAbleAmount, ReceiveAbleDesc) AS
WITH C AS (
  SELECT round(a.HostPrice+a.ChargePrice-a.CustPrice-(a.HostReceivedAmount+a.ChargeReceivedAmount-a.CustReceivedAmount),4) AS FinancedOpen,
    a.CustOpen, a.Age,
    CASE WHEN EXISTS (SELECT 1 FROM CHostObject_LoanStep s WHERE s.Host_IID=a.Host_IID
        AND (s.BankLoanDate IS NULL OR YEAR(s.BankLoanDate)<1900)
        AND NOT EXISTS (SELECT 1 FROM V_HostMortgageAgreement g WHERE g.Host_IID=a.Host_IID AND g.Status IN (0,1)))
      THEN 1 ELSE 0 END AS NotLoaned
  FROM R_CreditReceiveAbleAged a),
A AS (SELECT Age, CatalogIID, CatalogName FROM (VALUES
  (0,CAST('{68245468-C436-4EFE-9E90-3C1F7B58F2A8}' AS uniqueidentifier),N'客户应收期内'),
  (1,CAST('{D656DB3D-8803-4543-9689-5FE68ABA2285}' AS uniqueidentifier),N'客户应收逾期1月内'),
  (2,CAST('{C77B3F9A-4F9F-44E8-BB0B-40C6E6CBFFBF}' AS uniqueidentifier),N'客户应收逾期1-6月'),
  (3,CAST('{29B3C744-1A7F-4463-ABD4-CEA1A07323CF}' AS uniqueidentifier),N'客户应收逾期6-12月'),
  (4,CAST('{4E32486D-3F88-40CA-A243-49280634254E}' AS uniqueidentifier),N'客户应收逾期1-2年'),
  (5,CAST('{CD89D883-8A63-40C9-9FF3-DB9DB4E9BA74}' AS uniqueidentifier),N'客户应收逾期2年以上'),
  (6,CAST('{F3DAA0F0-AABA-4FB5-83B6-348F2F0F3C69}' AS uniqueidentifier),N'客户应收无到期日')) AS v(Age, CatalogIID, CatalogName))
SELECT CatalogIID, CatalogName, ReceiveAbleAmount, ReceiveAbleDesc
FROM (
  SELECT CAST('{A7A4E131-8438-4CDC-81CF-62BB79B20BBB}' AS uniqueidentifier) AS CatalogIID, N'融资未放款' AS CatalogName,
    isnull(SUM(FinancedOpen),0) AS ReceiveAbleAmount, CAST(count(*) AS nvarchar(20)) + N'台' AS ReceiveAbleDesc
    FROM C WHERE NotLoaned=1 AND FinancedOpen<>0
  UNION ALL
  SELECT CAST('{1C19E857-2F95-4FB8-B938-C615B9541895}' AS uniqueidentifier), N'融资应收', isnull(SUM(FinancedOpen),0),
    CAST(count(*) AS nvarchar(20)) + N'台' FROM C WHERE NotLoaned=0 AND FinancedOpen<>0
  UNION ALL
  SELECT A.CatalogIID, A.CatalogName, isnull(SUM(C.CustOpen),0), CAST(count(C.CustOpen) AS nvarchar(20)) + N'台'
    FROM A LEFT JOIN C ON C.Age=A.Age GROUP BY A.Age, A.CatalogIID, A.CatalogName
  UNION ALL
  SELECT CAST('{F4099C55-35BC-4753-8D26-3AEF1EA09CC6}' AS uniqueidentifier), N'垫款应收', isnull(SUM(LeasingReceiveAbleAmount),0),
    CAST(count(*) AS nvarchar(20)) + N'台' FROM R_Host_MortgageReceiveAble WHERE LeasingReceiveAbleAmount<>0) s
WHERE ReceiveAbleAmount<>0;
GO

-- The payables still open, with this month's payments and adjustments.
CREATE VIEW R_CreditPayAble (SN, Provider_IID, Host_IID, AllPrice, HostPrice, Freight, Earnestmoney, ExtPrice, HostPriceXML, PayAmount, PayAble, PayAmount_HostPrice, PayAmount_Freight, PayAmount_Earnestmoney, ExtPrice_HostPrice, ExtPrice_Freight, ExtPrice_Earnestmoney, PayStyleEx, VrDate, ThisMonthPayedAmount, ThisMonthExtPriceAmount) AS
SELECT h.SN, h.Provider_IID, h.Host_IID, h.AllPrice, h.HostPrice, h.Freight, h.Earnestmoney, h.ExtPrice, h.HostPriceXML,
  h.PayAmount, h.PayAble, h.PayAmount_HostPrice, h.PayAmount_Freight, h.PayAmount_Earnestmoney, h.ExtPrice_HostPrice,
  h.ExtPrice_Freight, h.ExtPrice_Earnestmoney, h.PayStyleEx, h.VrDate,
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=h.Host_IID AND m.Status IN (0,1)
     AND m.VrDate>=K.MonthStart AND m.VrDate<K.NextMonthStart),
  (SELECT isnull(SUM(e.Amount*(CAST(e.Direction AS int)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=h.Host_IID
     AND e.Status IN (0,1) AND e.VrDate>=K.MonthStart AND e.VrDate<K.NextMonthStart)
FROM R_HostPayAble h CROSS JOIN R_ReportClock K
WHERE h.PayAble<>0;
GO

-- Hosts in stock at their holder: in the dealer's storage and not delivered.
CREATE VIEW R_LocalHostStorage (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, h.Organ_IID, h.OrganType, h.Location
FROM CHostObject h
WHERE h.Status=0 AND NOT EXISTS (SELECT 1 FROM V_HostToCust t WHERE t.Host_IID=h.IID AND t.Status IN (0,1));
GO

-- Hosts moved out of the dealer's storage to other places, not delivered.
CREATE VIEW R_MoveOutHostStorage (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, h.Organ_IID, h.OrganType, h.Location
FROM CHostObject h
WHERE h.Status=1 AND NOT EXISTS (SELECT 1 FROM V_HostToCust t WHERE t.Host_IID=h.IID AND t.Status IN (0,1));
GO

-- The stock by holder: each slice is the stock list of its holder.
CREATE VIEW R_Chart_HostStorage_ByOrgan (Organ_IID, OrganType, StorageCnt, StorageDesc) AS
SELECT Organ_IID, isnull(OrganType,0), count(*), N'库存 ' + CAST(count(*) AS nvarchar(20)) + N'台'
FROM R_LocalHostStorage
GROUP BY Organ_IID, OrganType;
GO

-- The periods of the live customer agreements.
CREATE VIEW R_Detail_PeriodAgreement (IID, SalePlace_IID, Host_IID, Cust_IID, VAgreementIID, PayStyleEx, HostPrice, ChargePrice, PeriodIndex, PeriodPrice, MaturityDate) AS
SELECT p.IID, p.SalePlace_IID, p.Host_IID, p.Cust_IID, p.VAgreementIID, p.PayStyleEx, isnull(p.HostPrice,0),
  isnull(p.ChargePrice,0), p.PeriodIndex, isnull(p.PeriodPrice,0), p.MaturityDate
FROM R_CustAgreement_PeriodPrice p
JOIN V_HostCustAgreement a ON a.IID=p.VAgreementIID
WHERE a.Status IN (0,1);
GO

-- The company stock list reads the hosts in this order without sorting them.
DROP INDEX IF EXISTS IX_CHostObject_StockOrder ON CHostObject;
DROP INDEX IF EXISTS IX_R_CustAgreement_PeriodPrice_MaturityDate ON R_CustAgreement_PeriodPrice;
CREATE INDEX IX_CHostObject_StockOrder ON CHostObject(Status, Location, Provider_IID DESC, Host_model_IID, CompleteDate, IID, Organ_IID, OrganType);
CREATE INDEX IX_R_CustAgreement_PeriodPrice_MaturityDate ON R_CustAgreement_PeriodPrice(MaturityDate);
GO

-- The per-host sums of the receivable and payable views read only these
-- indexes, and the stock views ask for a host's live delivery in the index
-- of live deliveries alone.
DROP INDEX IF EXISTS IX_V_HostToCust_LiveHost ON V_HostToCust;
DROP INDEX IF EXISTS IX_V_HostReceiveMoney_HostSums ON V_HostReceiveMoney;
DROP INDEX IF EXISTS IX_V_HostLeasingReceived_HostSums ON V_HostLeasingReceived;
DROP INDEX IF EXISTS IX_V_HostPayMoney_HostSums ON V_HostPayMoney;
DROP INDEX IF EXISTS IX_V_HostFactorExtPrice_HostSums ON V_HostFactorExtPrice;
DROP INDEX IF EXISTS IX_R_CustAgreement_PeriodPrice_Due ON R_CustAgreement_PeriodPrice;
CREATE INDEX IX_V_HostToCust_LiveHost ON V_HostToCust(Host_IID, Status) WHERE Status IN (0,1);
CREATE INDEX IX_V_HostReceiveMoney_HostSums ON V_HostReceiveMoney(Host_IID, Status, MoneySource, UseFor, VrDate, Amount);
CREATE INDEX IX_V_HostLeasingReceived_HostSums ON V_HostLeasingReceived(Host_IID, Status, VrDate, Amount);
CREATE INDEX IX_V_HostPayMoney_HostSums ON V_HostPayMoney(Host_IID, Status, UseFor, VrDate, Amount);
CREATE INDEX IX_V_HostFactorExtPrice_HostSums ON V_HostFactorExtPrice(Host_IID, Status, PriceType, VrDate, Direction, Amount);

-- The company lists of receivables come in the order of their sale place:
-- these indexes give that order, so their first rows come without sorting
-- every agreement first.
DROP INDEX IF EXISTS IX_V_HostCustAgreement_PlaceDate ON V_HostCustAgreement;
DROP INDEX IF EXISTS IX_V_HostCustAgreement_PlaceStyle ON V_HostCustAgreement;
CREATE INDEX IX_V_HostCustAgreement_PlaceDate ON V_HostCustAgreement(SalePlace_IID, VrDate DESC);
CREATE INDEX IX_V_HostCustAgreement_PlaceStyle ON V_HostCustAgreement(SalePlace_IID, PayStyleEx);
CREATE INDEX IX_R_CustAgreement_PeriodPrice_Due ON R_CustAgreement_PeriodPrice(VAgreementIID, MaturityDate, MaturityPrice);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'21');
GO
