-- The business charts and reports of a SQL Server account book: deliveries
-- by year, trade, model, sale style and sale place; receipts into storage and
-- deliveries by month and by year; the instalments falling due against the
-- customers' own money received, by month and by year; the monthly and yearly
-- business figures; the profit of every delivered host. Live documents have
-- Status 0 or 1; money of the customers' own funds is MoneySource 0.
-- Conventions as in 01_framework.sql. Fn_YearHostToCustCnt_BySaleStyle and
-- Fn_YearHostToCustCnt_ByTrade are made by 04_documents.sql.

-- SQLite books keep the bodies of their table functions in this table; a
-- server book has them as functions and leaves it empty.
CREATE TABLE TableFunction (
  Name nvarchar(128) NOT NULL CONSTRAINT PK_TableFunction PRIMARY KEY,
  Arguments nvarchar(4000) NULL,
  Body nvarchar(max) NOT NULL
);
GO

DROP FUNCTION IF EXISTS Fn_Rpt_YearMonth;
DROP FUNCTION IF EXISTS Fn_Rpt_Year;
DROP FUNCTION IF EXISTS Fn_BizFigures;
DROP FUNCTION IF EXISTS Fn_YearHostToCustCnt_ByModel;
DROP FUNCTION IF EXISTS Fn_YearHostToCustCnt_BySalePlace;
DROP FUNCTION IF EXISTS Fn_MonthInStorageToCustCnt_ByY;
DROP FUNCTION IF EXISTS Fn_YearInStorageToCustCnt;
DROP FUNCTION IF EXISTS Fn_MonthPriceWithReceived_ByY;
DROP FUNCTION IF EXISTS Fn_MonthDueWithReceived;
DROP FUNCTION IF EXISTS Fn_MonthPriceWithReceived_ByYAndSalePlace;
DROP FUNCTION IF EXISTS Fn_YearPriceWithReceived;
DROP VIEW IF EXISTS R_HostProfit;
DROP VIEW IF EXISTS R_PeriodDueWithReceived;
GO

-- Every amount falling due (a period of a live customer agreement) and every
-- receipt of the customers' own funds, one row each: Kind 0 due, 1 received.
CREATE VIEW R_PeriodDueWithReceived (Kind, VrDate, SalePlace_IID, Amount) AS
SELECT 0, MaturityDate, SalePlace_IID, PeriodPrice FROM R_Detail_PeriodAgreement
UNION ALL
SELECT 1, VrDate, SalePlace_IID, isnull(Amount,0) FROM V_HostReceiveMoney
WHERE Status IN (0,1) AND isnull(MoneySource,0)=0;
GO

-- One row per host delivered to a customer (its live delivery note), with
-- the purchase side of its live provider agreement, the sales side of its
-- live customer agreement, what came in and went out for it (the money
-- received whether or not it was sold by agreement), and the general
-- expenses its host fund vouchers paid out.
CREATE VIEW R_HostProfit (Host_IID, SaleStyle, ToCust_VrDate, Provider_IID, SalePlace_IID, Cust_IID, P_HostPrice, P_Freight, P_Earnestmoney, P_HostPriceXML, P_ExtPrice, P_PayAmount, C_HostPrice, C_ChargePrice, C_CustPrice, C_CustReceivedAmount, C_ReceivedAmount, JournalAccountPayed, HadCustAgreement, HadProviderAgreement) AS
SELECT t.Host_IID, t.SaleStyle, t.VrDate, isnull(p.Provider_IID, h.Provider_IID), t.SalePlace_IID, t.Cust_IID,
  isnull(p.HostPrice,0), isnull(p.Freight,0), isnull(p.Earnestmoney,0), p.HostPriceXML, isnull(p.ExtPrice,0),
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=t.Host_IID AND m.Status IN (0,1)),
  isnull(c.HostPrice,0), isnull(c.ChargePrice,0), isnull(c.CustPrice,0), isnull(c.CustReceivedAmount,0),
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=t.Host_IID AND m.Status IN (0,1)),
  (SELECT isnull(SUM(j.Amount),0) FROM V_HostJournalAccount j WHERE j.Host_IID=t.Host_IID AND j.Status>=0 AND j.Direction=0),
  CAST(CASE WHEN c.Host_IID IS NULL THEN 0 ELSE 1 END AS bit), CAST(CASE WHEN p.Host_IID IS NULL THEN 0 ELSE 1 END AS bit)
FROM V_HostToCust t
LEFT JOIN CHostObject h ON h.IID=t.Host_IID
LEFT JOIN R_HostPayAble p ON p.Host_IID=t.Host_IID
LEFT JOIN R_CustAgreementReceived c ON c.Host_IID=t.Host_IID
WHERE t.Status IN (0,1);
GO

-- Deliveries of year @Y by model and by sale place.
CREATE FUNCTION Fn_YearHostToCustCnt_ByModel (@Y int) RETURNS TABLE AS
RETURN (SELECT h.Host_model_IID AS Host_Model_IID, @Y AS Y, count(*) AS YearValue FROM V_HostToCust t
  JOIN CHostObject h ON h.IID=t.Host_IID
  WHERE t.Status IN (0,1) AND t.VrDate>=DATEFROMPARTS(@Y,1,1) AND t.VrDate<DATEFROMPARTS(@Y+1,1,1)
  GROUP BY h.Host_model_IID);
GO

CREATE FUNCTION Fn_YearHostToCustCnt_BySalePlace (@Y int) RETURNS TABLE AS
RETURN (SELECT SalePlace_IID, @Y AS Y, count(*) AS YearValue FROM V_HostToCust
  WHERE Status IN (0,1) AND VrDate>=DATEFROMPARTS(@Y,1,1) AND VrDate<DATEFROMPARTS(@Y+1,1,1)
  GROUP BY SalePlace_IID);
GO

-- Hosts received into storage and delivered in each month of year @Y.
CREATE FUNCTION Fn_MonthInStorageToCustCnt_ByY (@Y int) RETURNS TABLE AS
RETURN (
  WITH K (M, A, B) AS (SELECT M, DATEFROMPARTS(@Y,M,1), DATEADD(month, 1, DATEFROMPARTS(@Y,M,1))
    FROM (VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10),(11),(12)) AS N(M))
  SELECT @Y AS Y, K.M AS M,
    (SELECT count(*) FROM V_HostInStorage s WHERE s.Status IN (0,1) AND s.VrDate>=K.A AND s.VrDate<K.B) AS InStorageMonthValue,
    (SELECT count(*) FROM V_HostToCust t WHERE t.Status IN (0,1) AND t.VrDate>=K.A AND t.VrDate<K.B) AS ToCustMonthValue
  FROM K);
GO

-- Hosts received into storage and delivered in every year that has either.
CREATE FUNCTION Fn_YearInStorageToCustCnt () RETURNS TABLE AS
RETURN (
  WITH D (Kind, Y) AS (SELECT 0, YEAR(VrDate) FROM V_HostInStorage WHERE Status IN (0,1) AND VrDate IS NOT NULL
    UNION ALL SELECT 1, YEAR(VrDate) FROM V_HostToCust WHERE Status IN (0,1) AND VrDate IS NOT NULL)
  SELECT Y, SUM(CASE WHEN Kind=0 THEN 1 ELSE 0 END) AS InStorageYearValue, SUM(CASE WHEN Kind=1 THEN 1 ELSE 0 END) AS ToCustYearValue
  FROM D GROUP BY Y);
GO

-- The amounts falling due and the customers' own money received in each
-- month of year @Y: at one sale place, or at all of them for a Null one.
CREATE FUNCTION Fn_MonthDueWithReceived (@Y int, @SalePlace_IID uniqueidentifier) RETURNS TABLE AS
RETURN (
  WITH K (M, A, B) AS (SELECT M, DATEFROMPARTS(@Y,M,1), DATEADD(month, 1, DATEFROMPARTS(@Y,M,1))
    FROM (VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10),(11),(12)) AS N(M))
  SELECT @Y AS Y, K.M AS M,
    isnull(SUM(CASE WHEN r.Kind=0 THEN r.Amount END),0) AS MonthPrice,
    isnull(SUM(CASE WHEN r.Kind=1 THEN r.Amount END),0) AS MonthReceivedAmount,
    count(CASE WHEN r.Kind=0 THEN 1 END) AS PriceCnt, count(CASE WHEN r.Kind=1 THEN 1 END) AS ReceivedCnt
  FROM K LEFT JOIN R_PeriodDueWithReceived r ON r.VrDate>=K.A AND r.VrDate<K.B
    AND (@SalePlace_IID IS NULL OR r.SalePlace_IID=@SalePlace_IID)
  GROUP BY K.M);
GO

CREATE FUNCTION Fn_MonthPriceWithReceived_ByY (@Y int) RETURNS TABLE AS
RETURN (SELECT Y, M, MonthPrice, MonthReceivedAmount, PriceCnt, ReceivedCnt FROM Fn_MonthDueWithReceived(@Y, NULL) f);
GO

CREATE FUNCTION Fn_MonthPriceWithReceived_ByYAndSalePlace (@Y int, @SalePlace_IID uniqueidentifier) RETURNS TABLE AS
RETURN (SELECT Y, M, MonthPrice, MonthReceivedAmount, PriceCnt, ReceivedCnt FROM Fn_MonthDueWithReceived(@Y, @SalePlace_IID) f);
GO

-- The same by year, over every year that has either.
CREATE FUNCTION Fn_YearPriceWithReceived () RETURNS TABLE AS
RETURN (
  SELECT YEAR(VrDate) AS Y,
    isnull(SUM(CASE WHEN Kind=0 THEN Amount END),0) AS YearPrice,
    isnull(SUM(CASE WHEN Kind=1 THEN Amount END),0) AS YearReceivedAmount,
    count(CASE WHEN Kind=0 THEN 1 END) AS PriceCnt, count(CASE WHEN Kind=1 THEN 1 END) AS ReceivedCnt
  FROM R_PeriodDueWithReceived WHERE VrDate IS NOT NULL GROUP BY YEAR(VrDate));
GO

-- The business figures from @A to @B (exclusive): the hosts received,
-- delivered and sold (their document kinds lead to their lists), the amounts
-- of the sales and the payments to providers, and the instalment group: its
-- recovery rate, the amounts due, the customers' own money received, and
-- each sale place's amounts due. Level 1 marks a heading; AmountType 1 a
-- count, 2 a ratio, any other value money.
CREATE FUNCTION Fn_BizFigures (@A datetime, @B datetime) RETURNS TABLE AS
RETURN (
  WITH
  S (N) AS (SELECT count(*) FROM V_HostInStorage WHERE Status IN (0,1) AND VrDate>=@A AND VrDate<@B),
  T (N) AS (SELECT count(*) FROM V_HostToCust WHERE Status IN (0,1) AND VrDate>=@A AND VrDate<@B),
  C (N, Amount) AS (SELECT count(*), isnull(SUM(isnull(HostPrice,0)+isnull(ChargePrice,0)),0) FROM V_HostCustAgreement
    WHERE Status IN (0,1) AND VrDate>=@A AND VrDate<@B),
  P (N, Amount) AS (SELECT count(*), isnull(SUM(Amount),0) FROM V_HostPayMoney WHERE Status IN (0,1) AND VrDate>=@A AND VrDate<@B),
  D AS (SELECT Kind, SalePlace_IID, Amount FROM R_PeriodDueWithReceived WHERE VrDate>=@A AND VrDate<@B),
  DT (Due, Received, DueCnt, ReceivedCnt) AS (SELECT isnull(SUM(CASE WHEN Kind=0 THEN Amount END),0),
    isnull(SUM(CASE WHEN Kind=1 THEN Amount END),0), count(CASE WHEN Kind=0 THEN 1 END), count(CASE WHEN Kind=1 THEN 1 END) FROM D),
  SP (SalePlace_IID, Due, DueCnt, ReceivedCnt) AS (SELECT SalePlace_IID, isnull(SUM(CASE WHEN Kind=0 THEN Amount END),0),
    count(CASE WHEN Kind=0 THEN 1 END), count(CASE WHEN Kind=1 THEN 1 END) FROM D WHERE SalePlace_IID IS NOT NULL GROUP BY SalePlace_IID)
  SELECT CAST(NULL AS uniqueidentifier) AS CatalogTypeIID, CAST(NULL AS uniqueidentifier) AS CatalogIID,
    CAST(N'主机进销' AS nvarchar(200)) AS CatalogName, CAST(NULL AS money) AS Amount, 1 AS AmountType,
    CAST(N'' AS nvarchar(200)) AS Comments, 1 AS Level, 10 AS Freqency
  UNION ALL SELECT NULL, '{E70A6F42-6941-41F0-B3D3-04236103191E}', N'主机入库', S.N, 1, N'入库单台数', 2, 20 FROM S
  UNION ALL SELECT NULL, '{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}', N'主机交车', T.N, 1, N'交车单台数', 2, 30 FROM T
  UNION ALL SELECT NULL, '{871492D4-C25F-4384-9D0B-0E730D556BE5}', N'销售合同', C.N, 1, N'签订的销售合同份数', 2, 40 FROM C
  UNION ALL SELECT NULL, NULL, N'销售合同金额', C.Amount, 0, N'主机价与费用', 2, 50 FROM C
  UNION ALL SELECT NULL, NULL, N'供货商付款', P.Amount, 0, CAST(P.N AS nvarchar(20)) + N' 笔', 2, 60 FROM P
  UNION ALL SELECT '{D78DE271-FE25-424B-8C9A-1ED50D1A006A}', '{D78DE271-FE25-424B-8C9A-1ED50D1A006A}', N'客户货款回收',
    CASE WHEN DT.Due=0 THEN 0 ELSE ROUND(DT.Received/DT.Due,4) END, 2, N'回收率', 1, 70 FROM DT
  UNION ALL SELECT '{D78DE271-FE25-424B-8C9A-1ED50D1A006A}', '{A266974B-477C-4D1D-BA99-E763FF91BCB8}', N'到期货款', DT.Due, 0,
    CAST(DT.DueCnt AS nvarchar(20)) + N' 笔', 2, 80 FROM DT
  UNION ALL SELECT '{D78DE271-FE25-424B-8C9A-1ED50D1A006A}', '{530FD7EF-024E-4840-AEF1-212CC829DFB7}', N'自有资金收款',
    DT.Received, 0, CAST(DT.ReceivedCnt AS nvarchar(20)) + N' 笔', 2, 90 FROM DT
  UNION ALL SELECT '{D78DE271-FE25-424B-8C9A-1ED50D1A006A}', SP.SalePlace_IID, isnull(e.SalePlaceName,N''), SP.Due, 0,
    N'到期 ' + CAST(SP.DueCnt AS nvarchar(20)) + N' 笔,收款 ' + CAST(SP.ReceivedCnt AS nvarchar(20)) + N' 笔', 2,
    100 + CAST(row_number() OVER (ORDER BY e.SalePlaceName, SP.SalePlace_IID) AS int)
    FROM SP LEFT JOIN ESalePlace e ON e.IID=SP.SalePlace_IID);
GO

CREATE FUNCTION Fn_Rpt_YearMonth (@Y int, @M int) RETURNS TABLE AS
RETURN (SELECT CatalogTypeIID, CatalogIID, CatalogName, Amount, AmountType, Comments, Level, Freqency
  FROM Fn_BizFigures(DATEFROMPARTS(@Y,@M,1), DATEADD(month, 1, DATEFROMPARTS(@Y,@M,1))) f);
GO

CREATE FUNCTION Fn_Rpt_Year (@Y int) RETURNS TABLE AS
RETURN (SELECT CatalogTypeIID, CatalogIID, CatalogName, Amount, AmountType, Comments, Level, Freqency
  FROM Fn_BizFigures(DATEFROMPARTS(@Y,1,1), DATEFROMPARTS(@Y+1,1,1)) f);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'22');
GO
