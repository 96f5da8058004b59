-- The money still open on the live customer agreements and the hosts still
-- in stock, kept in two tables, so that the receivables charts, the ageing
-- lists and the stock chart read the few open rows instead of summing the
-- money of every agreement (or probing the delivery of every host) each time.
--
-- The tables hold money and states only, never anything that depends on
-- today: the views still age the amounts by the program's clock.
--
-- Triggers on the documents the sums read recompute the rows of the
-- agreements or hosts a write touched (the old and the new host of a changed
-- row) from the definitions, R_CustAgreementReceived and the hosts' live
-- deliveries; they never add or subtract amounts. Each table takes only the
-- rows that belong in it: a BEFORE INSERT trigger drops the others, so the
-- test of "open" and of "in stock" is written once.

-- Every view that reads the tables is dropped first, so that the file runs
-- again over a book that has them.
DROP VIEW IF EXISTS R_Chart_HostReceiveAble_BySalePlace;
DROP VIEW IF EXISTS R_CatalogReceiveAbleAmount;
DROP VIEW IF EXISTS R_CreditReceiveAbleAged;
DROP VIEW IF EXISTS R_Chart_HostStorage_ByOrgan;

-- One row per live customer agreement with money open on the host price, the
-- charges, both together, or the advances: the columns of
-- R_CustAgreementReceived.
CREATE TABLE IF NOT EXISTS R_CustAgreementOpen (
  VAgreementIID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  SalePlace_IID TEXT COLLATE NOCASE,
  Host_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  HostPrice REAL,
  ChargePrice REAL,
  CustPrice REAL,
  CustReceivedAmount REAL,
  HostReceivedAmount REAL,
  ChargeReceivedAmount REAL,
  LeasingTotal REAL,
  LeasingReceivedAmount REAL,
  PayStyleEx INTEGER,
  VrDate TEXT
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS IX_R_CustAgreementOpen_Host_IID ON R_CustAgreementOpen(Host_IID);

-- A settled agreement is not kept.
DROP TRIGGER IF EXISTS TR_R_CustAgreementOpen_OnlyOpen;
CREATE TRIGGER TR_R_CustAgreementOpen_OnlyOpen BEFORE INSERT ON R_CustAgreementOpen
FOR EACH ROW WHEN NOT (round(NEW.HostPrice-NEW.HostReceivedAmount,4)<>0
    OR round(NEW.ChargePrice-NEW.ChargeReceivedAmount,4)<>0
    OR round(NEW.HostPrice+NEW.ChargePrice-NEW.HostReceivedAmount-NEW.ChargeReceivedAmount,4)<>0
    OR round(round(NEW.HostPrice+NEW.ChargePrice,4)-round(NEW.HostReceivedAmount+NEW.ChargeReceivedAmount,4),4)<>0
    OR round(NEW.LeasingTotal-NEW.LeasingReceivedAmount,4)<>0)
BEGIN
  SELECT RAISE(IGNORE);
END;

-- An agreement written: its own row again.
DROP TRIGGER IF EXISTS TR_V_HostCustAgreement_OpenIns;
CREATE TRIGGER TR_V_HostCustAgreement_OpenIns AFTER INSERT ON V_HostCustAgreement
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE VAgreementIID=NEW.IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE VAgreementIID=NEW.IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostCustAgreement_OpenUpd;
CREATE TRIGGER TR_V_HostCustAgreement_OpenUpd AFTER UPDATE OF IID, Status, SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, X_CustPrice, PayStyleEx, VrDate ON V_HostCustAgreement
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE VAgreementIID IN (OLD.IID, NEW.IID);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE VAgreementIID=NEW.IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostCustAgreement_OpenDel;
CREATE TRIGGER TR_V_HostCustAgreement_OpenDel AFTER DELETE ON V_HostCustAgreement
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE VAgreementIID=OLD.IID;
END;

-- Money received, advances and their repayments: the agreements of the old
-- and the new host again. A receipt, repayment or delivery note that was not
-- live and is not live changes nothing kept.
DROP TRIGGER IF EXISTS TR_V_HostReceiveMoney_OpenIns;
CREATE TRIGGER TR_V_HostReceiveMoney_OpenIns AFTER INSERT ON V_HostReceiveMoney
FOR EACH ROW WHEN NEW.Status IN (0,1)
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID=NEW.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=NEW.Host_IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostReceiveMoney_OpenUpd;
CREATE TRIGGER TR_V_HostReceiveMoney_OpenUpd AFTER UPDATE OF Host_IID, Status, MoneySource, UseFor, Amount ON V_HostReceiveMoney
FOR EACH ROW WHEN OLD.Status IN (0,1) OR NEW.Status IN (0,1)
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (OLD.Host_IID, NEW.Host_IID);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=NEW.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=OLD.Host_IID AND OLD.Host_IID IS NOT NEW.Host_IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostReceiveMoney_OpenDel;
CREATE TRIGGER TR_V_HostReceiveMoney_OpenDel AFTER DELETE ON V_HostReceiveMoney
FOR EACH ROW WHEN OLD.Status IN (0,1)
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID=OLD.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=OLD.Host_IID;
END;

DROP TRIGGER IF EXISTS TR_CHostObject_MortgageBack_OpenIns;
CREATE TRIGGER TR_CHostObject_MortgageBack_OpenIns AFTER INSERT ON CHostObject_MortgageBack
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID=NEW.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=NEW.Host_IID;
END;
DROP TRIGGER IF EXISTS TR_CHostObject_MortgageBack_OpenUpd;
CREATE TRIGGER TR_CHostObject_MortgageBack_OpenUpd AFTER UPDATE OF Host_IID, LeasingTotal ON CHostObject_MortgageBack
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (OLD.Host_IID, NEW.Host_IID);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=NEW.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=OLD.Host_IID AND OLD.Host_IID IS NOT NEW.Host_IID;
END;
DROP TRIGGER IF EXISTS TR_CHostObject_MortgageBack_OpenDel;
CREATE TRIGGER TR_CHostObject_MortgageBack_OpenDel AFTER DELETE ON CHostObject_MortgageBack
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID=OLD.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=OLD.Host_IID;
END;

DROP TRIGGER IF EXISTS TR_V_HostLeasingReceived_OpenIns;
CREATE TRIGGER TR_V_HostLeasingReceived_OpenIns AFTER INSERT ON V_HostLeasingReceived
FOR EACH ROW WHEN NEW.Status IN (0,1)
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID=NEW.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=NEW.Host_IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostLeasingReceived_OpenUpd;
CREATE TRIGGER TR_V_HostLeasingReceived_OpenUpd AFTER UPDATE OF Host_IID, Status, Amount ON V_HostLeasingReceived
FOR EACH ROW WHEN OLD.Status IN (0,1) OR NEW.Status IN (0,1)
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (OLD.Host_IID, NEW.Host_IID);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=NEW.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=OLD.Host_IID AND OLD.Host_IID IS NOT NEW.Host_IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostLeasingReceived_OpenDel;
CREATE TRIGGER TR_V_HostLeasingReceived_OpenDel AFTER DELETE ON V_HostLeasingReceived
FOR EACH ROW WHEN OLD.Status IN (0,1)
BEGIN
  DELETE FROM R_CustAgreementOpen WHERE Host_IID=OLD.Host_IID;
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID=OLD.Host_IID;
END;

DELETE FROM R_CustAgreementOpen;
INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived;

-- One row per host in the dealer's storage (Status 0) or moved out of it
-- (Status 1) and not delivered: no posted or rechecked delivery note names it.
CREATE TABLE IF NOT EXISTS R_HostInStock (
  Host_IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Status INTEGER,
  Organ_IID TEXT COLLATE NOCASE,
  OrganType INTEGER
) WITHOUT ROWID;

-- A delivered host, or one of another status, is not kept.
DROP TRIGGER IF EXISTS TR_R_HostInStock_OnlyInStock;
CREATE TRIGGER TR_R_HostInStock_OnlyInStock BEFORE INSERT ON R_HostInStock
FOR EACH ROW WHEN NOT (NEW.Status IN (0,1)
    AND NOT EXISTS (SELECT 1 FROM V_HostToCust t WHERE t.Host_IID=NEW.Host_IID AND t.Status IN (0,1)))
BEGIN
  SELECT RAISE(IGNORE);
END;

DROP TRIGGER IF EXISTS TR_CHostObject_StockIns;
CREATE TRIGGER TR_CHostObject_StockIns AFTER INSERT ON CHostObject
BEGIN
  DELETE FROM R_HostInStock WHERE Host_IID=NEW.IID;
  INSERT INTO R_HostInStock SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE IID=NEW.IID;
END;
DROP TRIGGER IF EXISTS TR_CHostObject_StockUpd;
CREATE TRIGGER TR_CHostObject_StockUpd AFTER UPDATE OF IID, Status, Organ_IID, OrganType ON CHostObject
BEGIN
  DELETE FROM R_HostInStock WHERE Host_IID IN (OLD.IID, NEW.IID);
  INSERT INTO R_HostInStock SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE IID=NEW.IID;
END;
DROP TRIGGER IF EXISTS TR_CHostObject_StockDel;
CREATE TRIGGER TR_CHostObject_StockDel AFTER DELETE ON CHostObject
BEGIN
  DELETE FROM R_HostInStock WHERE Host_IID=OLD.IID;
END;

DROP TRIGGER IF EXISTS TR_V_HostToCust_StockIns;
CREATE TRIGGER TR_V_HostToCust_StockIns AFTER INSERT ON V_HostToCust
FOR EACH ROW WHEN NEW.Status IN (0,1)
BEGIN
  -- A live note takes the host out of stock: there is nothing to read again.
  DELETE FROM R_HostInStock WHERE Host_IID=NEW.Host_IID;
END;
DROP TRIGGER IF EXISTS TR_V_HostToCust_StockUpd;
CREATE TRIGGER TR_V_HostToCust_StockUpd AFTER UPDATE OF Host_IID, Status ON V_HostToCust
FOR EACH ROW WHEN OLD.Status IN (0,1) OR NEW.Status IN (0,1)
BEGIN
  DELETE FROM R_HostInStock WHERE Host_IID IN (OLD.Host_IID, NEW.Host_IID);
  INSERT INTO R_HostInStock SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE IID IN (OLD.Host_IID, NEW.Host_IID);
END;
DROP TRIGGER IF EXISTS TR_V_HostToCust_StockDel;
CREATE TRIGGER TR_V_HostToCust_StockDel AFTER DELETE ON V_HostToCust
FOR EACH ROW WHEN OLD.Status IN (0,1)
BEGIN
  DELETE FROM R_HostInStock WHERE Host_IID=OLD.Host_IID;
  INSERT INTO R_HostInStock SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE IID=OLD.Host_IID;
END;

DELETE FROM R_HostInStock;
INSERT INTO R_HostInStock SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE Status IN (0,1);

-- Every credit sale (pay style other than 0) with money open on the agreement
-- or on the advances, with the age of the customer's own part; as in
-- 21_reports.sql, over the open agreements only.
CREATE VIEW R_CreditReceiveAbleAged (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate, CustOpen, Age) AS
WITH K AS MATERIALIZED (SELECT Today, MonthStart, NextMonthStart FROM R_ReportClock),
C AS (
  SELECT r.VAgreementIID, r.SalePlace_IID, r.Host_IID, r.Cust_IID, r.HostPrice, r.ChargePrice, r.HostReceivedAmount,
    r.ChargeReceivedAmount, r.CustPrice, r.CustReceivedAmount, r.LeasingTotal, r.LeasingReceivedAmount, r.PayStyleEx, r.VrDate,
    (SELECT min(p.MaturityDate) FROM R_CustAgreement_PeriodPrice p
      WHERE p.VAgreementIID=r.VAgreementIID AND round(ifnull(p.MaturityPrice,0)-r.CustReceivedAmount,4)>0) AS Due,
    round(r.CustPrice-r.CustReceivedAmount,4) AS CustOpen
  FROM R_CustAgreementOpen r
  WHERE r.PayStyleEx<>0
    AND (round(r.HostPrice+r.ChargePrice-r.HostReceivedAmount-r.ChargeReceivedAmount,4)<>0
         OR round(r.LeasingTotal-r.LeasingReceivedAmount,4)<>0))
SELECT C.SalePlace_IID, C.Host_IID, C.Cust_IID, C.HostPrice, C.ChargePrice, C.HostReceivedAmount, C.ChargeReceivedAmount,
  C.CustPrice, C.CustReceivedAmount, C.Due,
  (SELECT ifnull(max(p.MaturityPrice),0) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=C.VAgreementIID AND p.MaturityDate<K.MonthStart),
  (SELECT ifnull(max(p.MaturityPrice),0) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=C.VAgreementIID AND p.MaturityDate<K.NextMonthStart),
  C.LeasingTotal, C.LeasingReceivedAmount, C.PayStyleEx,
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=C.Host_IID AND m.Status IN (0,1)
     AND ifnull(m.MoneySource,0)<>1 AND m.VrDate>=K.MonthStart AND m.VrDate<K.NextMonthStart),
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=C.Host_IID AND m.Status IN (0,1)
     AND m.MoneySource=1 AND m.VrDate>=K.MonthStart AND m.VrDate<K.NextMonthStart),
  (SELECT ifnull(moneysum(l.Amount),0) FROM V_HostLeasingReceived l WHERE l.Host_IID=C.Host_IID AND l.Status IN (0,1)
     AND l.VrDate>=K.MonthStart AND l.VrDate<K.NextMonthStart),
  C.VrDate, C.CustOpen,
  CASE WHEN C.CustOpen<=0 THEN NULL
    WHEN C.Due IS NULL OR YEAR(C.Due)<1900 THEN 6
    WHEN K.Today<=date(C.Due) THEN 0
    WHEN K.Today<min(date(C.Due,'start of month','+1 months','+' || (DAY(C.Due)-1) || ' days'), date(C.Due,'start of month','+2 months','-1 day')) THEN 1
    WHEN K.Today<min(date(C.Due,'start of month','+6 months','+' || (DAY(C.Due)-1) || ' days'), date(C.Due,'start of month','+7 months','-1 day')) THEN 2
    WHEN K.Today<min(date(C.Due,'start of month','+12 months','+' || (DAY(C.Due)-1) || ' days'), date(C.Due,'start of month','+13 months','-1 day')) THEN 3
    WHEN K.Today<min(date(C.Due,'start of month','+24 months','+' || (DAY(C.Due)-1) || ' days'), date(C.Due,'start of month','+25 months','-1 day')) THEN 4
    ELSE 5 END
FROM C CROSS JOIN K;

-- Receivables by sale place: what is open of the agreements and of the
-- advances, and the number of hosts with money open.
CREATE VIEW R_Chart_HostReceiveAble_BySalePlace (SalePlace_IID, ReceiveAble, HostCnt, ReceiveAbleDesc) AS
SELECT SalePlace_IID, ifnull(moneysum(AgreementOpen+LeasingOpen),0), count(*),
  '合同应收 ' || printf('%.2f', ifnull(moneysum(AgreementOpen),0)) || ' 垫款应收 ' || printf('%.2f', ifnull(moneysum(LeasingOpen),0))
FROM (SELECT SalePlace_IID, round(round(HostPrice+ChargePrice,4)-round(HostReceivedAmount+ChargeReceivedAmount,4),4) AS AgreementOpen,
        round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen
      FROM R_CustAgreementOpen) r
WHERE AgreementOpen<>0 OR LeasingOpen<>0
GROUP BY SalePlace_IID;

-- Receivables by what they are for: the host price, the charges and the
-- advances, each with the number of hosts.
CREATE VIEW R_CatalogReceiveAbleAmount (CatalogName, ReceiveAbleAmount, ReceiveAbleDesc) AS
WITH R AS (SELECT round(HostPrice-HostReceivedAmount,4) AS HostOpen, round(ChargePrice-ChargeReceivedAmount,4) AS ChargeOpen,
    round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen FROM R_CustAgreementOpen)
SELECT CatalogName, ReceiveAbleAmount, ReceiveAbleDesc
FROM (
  SELECT '主机款' AS CatalogName, ifnull(moneysum(HostOpen),0) AS ReceiveAbleAmount, count(*) || '台' AS ReceiveAbleDesc FROM R WHERE HostOpen<>0
  UNION ALL SELECT '费用' AS CatalogName, ifnull(moneysum(ChargeOpen),0) AS ReceiveAbleAmount, count(*) || '台' AS ReceiveAbleDesc FROM R WHERE ChargeOpen<>0
  UNION ALL SELECT '垫款' AS CatalogName, ifnull(moneysum(LeasingOpen),0) AS ReceiveAbleAmount, count(*) || '台' AS ReceiveAbleDesc FROM R WHERE LeasingOpen<>0) c
WHERE ReceiveAbleAmount<>0;

-- The stock by holder: each slice is the stock list of its holder.
CREATE VIEW R_Chart_HostStorage_ByOrgan (Organ_IID, OrganType, StorageCnt, StorageDesc) AS
SELECT Organ_IID, ifnull(OrganType,0), count(*), '库存 ' || count(*) || '台'
FROM R_HostInStock
WHERE Status=0
GROUP BY Organ_IID, OrganType;

-- Books made before the company receivables lists got their order lack these.
CREATE INDEX IF NOT EXISTS IX_V_HostCustAgreement_PlaceDate ON V_HostCustAgreement(SalePlace_IID, VrDate DESC);
CREATE INDEX IF NOT EXISTS IX_V_HostCustAgreement_PlaceStyle ON V_HostCustAgreement(SalePlace_IID, PayStyleEx);
