-- The business charts and reports of an SQLite book (conventions as in
-- 04_documents.sql): deliveries by year, trade, model, sale style and sale
-- place; receipts into storage and deliveries by month and by year; the
-- instalments falling due against the customers' own money received, by
-- month and by year; the monthly and yearly business figures; the profit of
-- every delivered host.
--
-- The table functions are rows of TableFunction: the connection serves
-- "Fn_<Name>(a, b)" from them (platform/SqliteBookFunctions), each body one
-- SELECT reading its arguments as ?1, ?2. A year's range is from its first
-- day to the first day of the next; dates are texts, so a bare day compares
-- before every time of that day. Live documents have Status 0 or 1; money of
-- the customers' own funds is MoneySource 0.

CREATE TABLE IF NOT EXISTS TableFunction (
  Name TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Arguments TEXT,
  Body TEXT NOT NULL
);


DROP VIEW IF EXISTS R_HostProfit;
DROP VIEW IF EXISTS R_PeriodDueWithReceived;

-- Every amount falling due (a period of a live customer agreement) and every
-- receipt of the customers' own funds, one row each: Kind 0 due, 1 received.
CREATE VIEW R_PeriodDueWithReceived (Kind, VrDate, SalePlace_IID, Amount) AS
SELECT 0, MaturityDate, SalePlace_IID, PeriodPrice FROM R_Detail_PeriodAgreement
UNION ALL
SELECT 1, VrDate, SalePlace_IID, round(ifnull(Amount,0),4) FROM V_HostReceiveMoney
WHERE Status IN (0,1) AND ifnull(MoneySource,0)=0;

-- One row per host delivered to a customer (its live delivery note), with
-- the purchase side of its live provider agreement, the sales side of its
-- live customer agreement, what came in and went out for it (the money
-- received whether or not it was sold by agreement), and the general
-- expenses its host fund vouchers paid out.
CREATE VIEW R_HostProfit (Host_IID, SaleStyle, ToCust_VrDate, Provider_IID, SalePlace_IID, Cust_IID, P_HostPrice, P_Freight, P_Earnestmoney, P_HostPriceXML, P_ExtPrice, P_PayAmount, C_HostPrice, C_ChargePrice, C_CustPrice, C_CustReceivedAmount, C_ReceivedAmount, JournalAccountPayed, HadCustAgreement, HadProviderAgreement) AS
SELECT t.Host_IID, t.SaleStyle, t.VrDate, ifnull(p.Provider_IID, h.Provider_IID), t.SalePlace_IID, t.Cust_IID,
  round(ifnull(p.HostPrice,0),4), round(ifnull(p.Freight,0),4), round(ifnull(p.Earnestmoney,0),4), p.HostPriceXML,
  CASE WHEN p.IID IS NULL THEN 0 ELSE (SELECT ifnull(moneysum(e.Amount*(CAST(e.Direction AS INTEGER)*2-1)),0) FROM V_HostFactorExtPrice e
     WHERE e.Host_IID=t.Host_IID AND e.Status IN (0,1)) END,
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=t.Host_IID AND m.Status IN (0,1)),
  ifnull(c.HostPrice,0), ifnull(c.ChargePrice,0), ifnull(c.CustPrice,0), ifnull(c.CustReceivedAmount,0),
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=t.Host_IID AND m.Status IN (0,1)),
  (SELECT ifnull(moneysum(j.Amount),0) FROM V_HostJournalAccount j WHERE j.Host_IID=t.Host_IID AND j.Status>=0 AND j.Direction=0),
  CASE WHEN c.Host_IID IS NULL THEN 0 ELSE 1 END, CASE WHEN p.IID IS NULL THEN 0 ELSE 1 END
FROM V_HostToCust t
LEFT JOIN CHostObject h ON h.IID=t.Host_IID
LEFT JOIN V_HostProviderAgreement p ON p.Host_IID=t.Host_IID AND p.Status IN (0,1)
LEFT JOIN R_CustAgreementReceived c ON c.Host_IID=t.Host_IID
WHERE t.Status IN (0,1);

DELETE FROM TableFunction WHERE Name IN ('Fn_YearHostToCustCnt_ByTrade', 'Fn_YearHostToCustCnt_ByModel',
  'Fn_YearHostToCustCnt_BySaleStyle', 'Fn_YearHostToCustCnt_BySalePlace', 'Fn_MonthInStorageToCustCnt_ByY',
  'Fn_YearInStorageToCustCnt', 'Fn_MonthDueWithReceived', 'Fn_MonthPriceWithReceived_ByY', 'Fn_MonthPriceWithReceived_ByYAndSalePlace',
  'Fn_YearPriceWithReceived', 'Fn_BizFigures', 'Fn_Rpt_YearMonth', 'Fn_Rpt_Year');

-- Deliveries of year Y by the customer's trade, model, sale style, sale place.
INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_YearHostToCustCnt_ByTrade', 'Y',
'SELECT ifnull(WhatTrade,'''') AS WhatTrade, ?1 AS Y, count(*) AS YearValue FROM V_HostToCust
 WHERE Status IN (0,1) AND VrDate>=printf(''%04d-01-01'',?1) AND VrDate<printf(''%04d-01-01'',?1+1)
 GROUP BY ifnull(WhatTrade,'''')');

INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_YearHostToCustCnt_ByModel', 'Y',
'SELECT h.Host_model_IID AS Host_Model_IID, ?1 AS Y, count(*) AS YearValue FROM V_HostToCust t
 JOIN CHostObject h ON h.IID=t.Host_IID
 WHERE t.Status IN (0,1) AND t.VrDate>=printf(''%04d-01-01'',?1) AND t.VrDate<printf(''%04d-01-01'',?1+1)
 GROUP BY h.Host_model_IID');

INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_YearHostToCustCnt_BySaleStyle', 'Y',
'SELECT ifnull(SaleStyle,'''') AS SaleStyle, ?1 AS Y, count(*) AS YearValue FROM V_HostToCust
 WHERE Status IN (0,1) AND VrDate>=printf(''%04d-01-01'',?1) AND VrDate<printf(''%04d-01-01'',?1+1)
 GROUP BY ifnull(SaleStyle,'''')');

INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_YearHostToCustCnt_BySalePlace', 'Y',
'SELECT SalePlace_IID, ?1 AS Y, count(*) AS YearValue FROM V_HostToCust
 WHERE Status IN (0,1) AND VrDate>=printf(''%04d-01-01'',?1) AND VrDate<printf(''%04d-01-01'',?1+1)
 GROUP BY SalePlace_IID');

-- Hosts received into storage and delivered in each month of year Y.
INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_MonthInStorageToCustCnt_ByY', 'Y',
'WITH K(M, A, B) AS (SELECT M, printf(''%04d-%02d-01'',?1,M), date(printf(''%04d-%02d-01'',?1,M),''+1 month'')
   FROM (SELECT 1 AS M UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6
         UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12))
 SELECT ?1 AS Y, K.M AS M,
   (SELECT count(*) FROM V_HostInStorage s WHERE s.Status IN (0,1) AND s.VrDate>=K.A AND s.VrDate<K.B) AS InStorageMonthValue,
   (SELECT count(*) FROM V_HostToCust t WHERE t.Status IN (0,1) AND t.VrDate>=K.A AND t.VrDate<K.B) AS ToCustMonthValue
 FROM K ORDER BY K.M');

-- Hosts received into storage and delivered in every year that has either.
INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_YearInStorageToCustCnt', '',
'WITH D(Kind, Y) AS (SELECT 0, CAST(substr(VrDate,1,4) AS INTEGER) FROM V_HostInStorage WHERE Status IN (0,1) AND VrDate IS NOT NULL
   UNION ALL SELECT 1, CAST(substr(VrDate,1,4) AS INTEGER) FROM V_HostToCust WHERE Status IN (0,1) AND VrDate IS NOT NULL)
 SELECT Y, sum(Kind=0) AS InStorageYearValue, sum(Kind=1) AS ToCustYearValue FROM D GROUP BY Y');

-- The amounts falling due and the customers' own money received in each
-- month of year Y: at one sale place, or at all of them for an empty one.
INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_MonthDueWithReceived', 'Y,SalePlace_IID',
'WITH K(M, A, B) AS (SELECT M, printf(''%04d-%02d-01'',?1,M), date(printf(''%04d-%02d-01'',?1,M),''+1 month'')
   FROM (SELECT 1 AS M UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6
         UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12))
 SELECT ?1 AS Y, K.M AS M,
   ifnull(moneysum(CASE WHEN r.Kind=0 THEN r.Amount END),0) AS MonthPrice,
   ifnull(moneysum(CASE WHEN r.Kind=1 THEN r.Amount END),0) AS MonthReceivedAmount,
   count(CASE WHEN r.Kind=0 THEN 1 END) AS PriceCnt, count(CASE WHEN r.Kind=1 THEN 1 END) AS ReceivedCnt
 FROM K LEFT JOIN R_PeriodDueWithReceived r ON r.VrDate>=K.A AND r.VrDate<K.B AND (?2='''' OR r.SalePlace_IID=?2 COLLATE NOCASE)
 GROUP BY K.M ORDER BY K.M');

INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_MonthPriceWithReceived_ByY', 'Y',
'SELECT Y, M, MonthPrice, MonthReceivedAmount, PriceCnt, ReceivedCnt FROM Fn_MonthDueWithReceived(?1,'''')');

INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_MonthPriceWithReceived_ByYAndSalePlace', 'Y,SalePlace_IID',
'SELECT Y, M, MonthPrice, MonthReceivedAmount, PriceCnt, ReceivedCnt FROM Fn_MonthDueWithReceived(?1,?2)');

-- The same by year, over every year that has either.
INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_YearPriceWithReceived', '',
'SELECT CAST(substr(VrDate,1,4) AS INTEGER) AS Y,
   ifnull(moneysum(CASE WHEN Kind=0 THEN Amount END),0) AS YearPrice,
   ifnull(moneysum(CASE WHEN Kind=1 THEN Amount END),0) AS YearReceivedAmount,
   count(CASE WHEN Kind=0 THEN 1 END) AS PriceCnt, count(CASE WHEN Kind=1 THEN 1 END) AS ReceivedCnt
 FROM R_PeriodDueWithReceived WHERE VrDate IS NOT NULL GROUP BY CAST(substr(VrDate,1,4) AS INTEGER)');

-- The business figures from day A to day B (exclusive): the hosts received,
-- delivered and sold (their document kinds lead to their lists), the amounts
-- of the sales and the payments to providers, and the instalment group: its
-- recovery rate, the amounts due, the customers' own money received, and each
-- sale place's amounts due. Level 1 marks a heading; AmountType 1 a count,
-- 2 a ratio, any other value money. The monthly and yearly reports read it.
INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_BizFigures', 'A,B',
'WITH
 S(N) AS (SELECT count(*) FROM V_HostInStorage WHERE Status IN (0,1) AND VrDate>=?1 AND VrDate<?2),
 T(N) AS (SELECT count(*) FROM V_HostToCust WHERE Status IN (0,1) AND VrDate>=?1 AND VrDate<?2),
 C(N, Amount) AS (SELECT count(*), ifnull(moneysum(ifnull(HostPrice,0)+ifnull(ChargePrice,0)),0) FROM V_HostCustAgreement
   WHERE Status IN (0,1) AND VrDate>=?1 AND VrDate<?2),
 P(N, Amount) AS (SELECT count(*), ifnull(moneysum(Amount),0) FROM V_HostPayMoney WHERE Status IN (0,1) AND VrDate>=?1 AND VrDate<?2),
 D AS (SELECT Kind, SalePlace_IID, Amount FROM R_PeriodDueWithReceived WHERE VrDate>=?1 AND VrDate<?2),
 DT(Due, Received, DueCnt, ReceivedCnt) AS (SELECT ifnull(moneysum(CASE WHEN Kind=0 THEN Amount END),0),
   ifnull(moneysum(CASE WHEN Kind=1 THEN Amount END),0), count(CASE WHEN Kind=0 THEN 1 END), count(CASE WHEN Kind=1 THEN 1 END) FROM D),
 SP(SalePlace_IID, Due, DueCnt, ReceivedCnt) AS (SELECT SalePlace_IID, ifnull(moneysum(CASE WHEN Kind=0 THEN Amount END),0),
   count(CASE WHEN Kind=0 THEN 1 END), count(CASE WHEN Kind=1 THEN 1 END) FROM D WHERE SalePlace_IID IS NOT NULL GROUP BY SalePlace_IID)
 SELECT NULL AS CatalogTypeIID, NULL AS CatalogIID, ''主机进销'' AS CatalogName, NULL AS Amount, 1 AS AmountType,
   '''' AS Comments, 1 AS Level, 10 AS Freqency
 UNION ALL SELECT NULL, ''{E70A6F42-6941-41F0-B3D3-04236103191E}'', ''主机入库'', S.N, 1, ''入库单台数'', 2, 20 FROM S
 UNION ALL SELECT NULL, ''{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}'', ''主机交车'', T.N, 1, ''交车单台数'', 2, 30 FROM T
 UNION ALL SELECT NULL, ''{871492D4-C25F-4384-9D0B-0E730D556BE5}'', ''销售合同'', C.N, 1, ''签订的销售合同份数'', 2, 40 FROM C
 UNION ALL SELECT NULL, NULL, ''销售合同金额'', C.Amount, 0, ''主机价与费用'', 2, 50 FROM C
 UNION ALL SELECT NULL, NULL, ''供货商付款'', P.Amount, 0, P.N || '' 笔'', 2, 60 FROM P
 UNION ALL SELECT ''{D78DE271-FE25-424B-8C9A-1ED50D1A006A}'', ''{D78DE271-FE25-424B-8C9A-1ED50D1A006A}'', ''客户货款回收'',
   CASE WHEN DT.Due=0 THEN 0 ELSE round(DT.Received/DT.Due,4) END, 2, ''回收率'', 1, 70 FROM DT
 UNION ALL SELECT ''{D78DE271-FE25-424B-8C9A-1ED50D1A006A}'', ''{A266974B-477C-4D1D-BA99-E763FF91BCB8}'', ''到期货款'', DT.Due, 0,
   DT.DueCnt || '' 笔'', 2, 80 FROM DT
 UNION ALL SELECT ''{D78DE271-FE25-424B-8C9A-1ED50D1A006A}'', ''{530FD7EF-024E-4840-AEF1-212CC829DFB7}'', ''自有资金收款'',
   DT.Received, 0, DT.ReceivedCnt || '' 笔'', 2, 90 FROM DT
 UNION ALL SELECT ''{D78DE271-FE25-424B-8C9A-1ED50D1A006A}'', SP.SalePlace_IID, ifnull(e.SalePlaceName,''''), SP.Due, 0,
   ''到期 '' || SP.DueCnt || '' 笔,收款 '' || SP.ReceivedCnt || '' 笔'', 2, 100 + row_number() OVER (ORDER BY e.SalePlaceName, SP.SalePlace_IID)
   FROM SP LEFT JOIN ESalePlace e ON e.IID=SP.SalePlace_IID');

INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_Rpt_YearMonth', 'Y,M',
'SELECT CatalogTypeIID, CatalogIID, CatalogName, Amount, AmountType, Comments, Level, Freqency
 FROM Fn_BizFigures(printf(''%04d-%02d-01'',?1,?2), date(printf(''%04d-%02d-01'',?1,?2),''+1 month''))');

INSERT INTO TableFunction (Name, Arguments, Body) VALUES ('Fn_Rpt_Year', 'Y',
'SELECT CatalogTypeIID, CatalogIID, CatalogName, Amount, AmountType, Comments, Level, Freqency
 FROM Fn_BizFigures(printf(''%04d-01-01'',?1), printf(''%04d-01-01'',?1+1))');
