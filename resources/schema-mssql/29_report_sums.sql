-- The money still open on the live customer agreements and the hosts still
-- in stock of a SQL Server account book, kept in two tables as in
-- resources/schema/29_report_sums.sql: the receivables charts, the ageing
-- lists and the stock chart read the few open rows. The triggers act on whole
-- statements: they recompute the rows of the agreements or hosts that the
-- statement's old and new rows name, from R_CustAgreementReceived and the
-- hosts' live deliveries; each table takes only the rows that belong in it
-- (an INSTEAD OF INSERT trigger drops the others). Conventions as in
-- 01_framework.sql.
DROP VIEW IF EXISTS R_Chart_HostReceiveAble_BySalePlace;
DROP VIEW IF EXISTS R_CatalogReceiveAbleAmount;
DROP VIEW IF EXISTS R_CreditReceiveAbleAged;
DROP VIEW IF EXISTS R_Chart_HostStorage_ByOrgan;
GO

-- One row per live customer agreement with money open on the host price, the
-- charges, both together, or the advances: the columns of
-- R_CustAgreementReceived in its order, so the triggers copy its rows whole.
CREATE TABLE R_CustAgreementOpen (
  VAgreementIID uniqueidentifier NOT NULL CONSTRAINT PK_R_CustAgreementOpen PRIMARY KEY,
  SalePlace_IID uniqueidentifier NULL,
  Host_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  HostPrice money NULL,
  ChargePrice money NULL,
  CustPrice money NULL,
  CustReceivedAmount money NULL,
  HostReceivedAmount money NULL,
  ChargeReceivedAmount money NULL,
  LeasingTotal money NULL,
  LeasingReceivedAmount money NULL,
  PayStyleEx int NULL,
  VrDate datetime NULL
);
CREATE INDEX IX_R_CustAgreementOpen_Host_IID ON R_CustAgreementOpen(Host_IID);
GO

-- A settled agreement is not kept.
CREATE TRIGGER TR_R_CustAgreementOpen_OnlyOpen ON R_CustAgreementOpen INSTEAD OF INSERT AS
BEGIN
  SET NOCOUNT ON;
  INSERT INTO R_CustAgreementOpen SELECT * FROM inserted
  WHERE round(HostPrice-HostReceivedAmount,4)<>0
    OR round(ChargePrice-ChargeReceivedAmount,4)<>0
    OR round(HostPrice+ChargePrice-HostReceivedAmount-ChargeReceivedAmount,4)<>0
    OR round(round(HostPrice+ChargePrice,4)-round(HostReceivedAmount+ChargeReceivedAmount,4),4)<>0
    OR round(LeasingTotal-LeasingReceivedAmount,4)<>0;
END;
GO

-- An agreement written: its own rows again.
CREATE TRIGGER TR_V_HostCustAgreement_OpenIns ON V_HostCustAgreement AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE VAgreementIID IN (SELECT IID FROM inserted UNION SELECT IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE VAgreementIID IN (SELECT IID FROM inserted);
END;
GO

CREATE TRIGGER TR_V_HostCustAgreement_OpenUpd ON V_HostCustAgreement AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE VAgreementIID IN (SELECT IID FROM inserted UNION SELECT IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE VAgreementIID IN (SELECT IID FROM inserted);
END;
GO

CREATE TRIGGER TR_V_HostCustAgreement_OpenDel ON V_HostCustAgreement AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE VAgreementIID IN (SELECT IID FROM inserted UNION SELECT IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE VAgreementIID IN (SELECT IID FROM inserted);
END;
GO

-- Money received, advances and their repayments: the agreements of the old
-- and the new hosts again.
CREATE TRIGGER TR_V_HostReceiveMoney_OpenIns ON V_HostReceiveMoney AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_V_HostReceiveMoney_OpenUpd ON V_HostReceiveMoney AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_V_HostReceiveMoney_OpenDel ON V_HostReceiveMoney AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_CHostObject_MortgageBack_OpenIns ON CHostObject_MortgageBack AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_CHostObject_MortgageBack_OpenUpd ON CHostObject_MortgageBack AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_CHostObject_MortgageBack_OpenDel ON CHostObject_MortgageBack AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_V_HostLeasingReceived_OpenIns ON V_HostLeasingReceived AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_V_HostLeasingReceived_OpenUpd ON V_HostLeasingReceived AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_V_HostLeasingReceived_OpenDel ON V_HostLeasingReceived AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_CustAgreementOpen WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

DELETE FROM R_CustAgreementOpen;
INSERT INTO R_CustAgreementOpen SELECT * FROM R_CustAgreementReceived;
GO

-- One row per host in the dealer's storage (Status 0) or moved out of it
-- (Status 1) and not delivered: no posted or rechecked delivery note names it.
CREATE TABLE R_HostInStock (
  Host_IID uniqueidentifier NOT NULL CONSTRAINT PK_R_HostInStock PRIMARY KEY,
  Status int NULL,
  Organ_IID uniqueidentifier NULL,
  OrganType int NULL
);
GO

-- A delivered host, or one of another status, is not kept.
CREATE TRIGGER TR_R_HostInStock_OnlyInStock ON R_HostInStock INSTEAD OF INSERT AS
BEGIN
  SET NOCOUNT ON;
  INSERT INTO R_HostInStock (Host_IID, Status, Organ_IID, OrganType)
  SELECT i.Host_IID, i.Status, i.Organ_IID, i.OrganType FROM inserted i
  WHERE i.Status IN (0,1)
    AND NOT EXISTS (SELECT 1 FROM V_HostToCust t WHERE t.Host_IID=i.Host_IID AND t.Status IN (0,1));
END;
GO

CREATE TRIGGER TR_CHostObject_StockIns ON CHostObject AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostInStock WHERE Host_IID IN (SELECT IID FROM inserted UNION SELECT IID FROM deleted);
  INSERT INTO R_HostInStock (Host_IID, Status, Organ_IID, OrganType)
  SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE IID IN (SELECT IID FROM inserted);
END;
GO

CREATE TRIGGER TR_CHostObject_StockUpd ON CHostObject AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostInStock WHERE Host_IID IN (SELECT IID FROM inserted UNION SELECT IID FROM deleted);
  INSERT INTO R_HostInStock (Host_IID, Status, Organ_IID, OrganType)
  SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE IID IN (SELECT IID FROM inserted);
END;
GO

CREATE TRIGGER TR_CHostObject_StockDel ON CHostObject AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostInStock WHERE Host_IID IN (SELECT IID FROM inserted UNION SELECT IID FROM deleted);
  INSERT INTO R_HostInStock (Host_IID, Status, Organ_IID, OrganType)
  SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE IID IN (SELECT IID FROM inserted);
END;
GO

CREATE TRIGGER TR_V_HostToCust_StockIns ON V_HostToCust AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostInStock WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_HostInStock (Host_IID, Status, Organ_IID, OrganType)
  SELECT IID, Status, Organ_IID, OrganType FROM CHostObject
  WHERE IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_V_HostToCust_StockUpd ON V_HostToCust AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostInStock WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_HostInStock (Host_IID, Status, Organ_IID, OrganType)
  SELECT IID, Status, Organ_IID, OrganType FROM CHostObject
  WHERE IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

CREATE TRIGGER TR_V_HostToCust_StockDel ON V_HostToCust AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostInStock WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_HostInStock (Host_IID, Status, Organ_IID, OrganType)
  SELECT IID, Status, Organ_IID, OrganType FROM CHostObject
  WHERE IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
END;
GO

DELETE FROM R_HostInStock;
INSERT INTO R_HostInStock (Host_IID, Status, Organ_IID, OrganType)
SELECT IID, Status, Organ_IID, OrganType FROM CHostObject WHERE Status IN (0,1);
GO
-- Every credit sale with money open and the age of the customer's own part,
-- as in 21_reports.sql, over the open agreements only.
CREATE VIEW R_CreditReceiveAbleAged (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate, CustOpen, Age) AS
WITH C AS (
  SELECT r.VAgreementIID, r.SalePlace_IID, r.Host_IID, r.Cust_IID, r.HostPrice, r.ChargePrice, r.HostReceivedAmount,
    r.ChargeReceivedAmount, r.CustPrice, r.CustReceivedAmount, r.LeasingTotal, r.LeasingReceivedAmount, r.PayStyleEx, r.VrDate,
    (SELECT min(p.MaturityDate) FROM R_CustAgreement_PeriodPrice p
      WHERE p.VAgreementIID=r.VAgreementIID AND round(isnull(p.MaturityPrice,0)-r.CustReceivedAmount,4)>0) AS Due,
    round(r.CustPrice-r.CustReceivedAmount,4) AS CustOpen
  FROM R_CustAgreementOpen r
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

-- Receivables by sale place: what is open of the agreements and of the
-- advances, and the number of hosts with money open.
CREATE VIEW R_Chart_HostReceiveAble_BySalePlace (SalePlace_IID, ReceiveAble, HostCnt, ReceiveAbleDesc) AS
SELECT SalePlace_IID, isnull(SUM(AgreementOpen+LeasingOpen),0), count(*),
  N'合同应收 ' + CONVERT(nvarchar(40), CAST(isnull(SUM(AgreementOpen),0) AS money)) + N' 垫款应收 ' + CONVERT(nvarchar(40), CAST(isnull(SUM(LeasingOpen),0) AS money))
FROM (SELECT SalePlace_IID, round(round(HostPrice+ChargePrice,4)-round(HostReceivedAmount+ChargeReceivedAmount,4),4) AS AgreementOpen,
        round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen
      FROM R_CustAgreementOpen) r
WHERE AgreementOpen<>0 OR LeasingOpen<>0
GROUP BY SalePlace_IID;
GO

-- Receivables by what they are for: the host price, the charges and the
-- advances, each with the number of hosts.
CREATE VIEW R_CatalogReceiveAbleAmount (CatalogName, ReceiveAbleAmount, ReceiveAbleDesc) AS
WITH R AS (SELECT round(HostPrice-HostReceivedAmount,4) AS HostOpen, round(ChargePrice-ChargeReceivedAmount,4) AS ChargeOpen,
    round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen FROM R_CustAgreementOpen)
SELECT CatalogName, ReceiveAbleAmount, ReceiveAbleDesc
FROM (
  SELECT N'主机款' AS CatalogName, isnull(SUM(HostOpen),0) AS ReceiveAbleAmount, CAST(count(*) AS nvarchar(20)) + N'台' AS ReceiveAbleDesc FROM R WHERE HostOpen<>0
  UNION ALL SELECT N'费用' AS CatalogName, isnull(SUM(ChargeOpen),0) AS ReceiveAbleAmount, CAST(count(*) AS nvarchar(20)) + N'台' AS ReceiveAbleDesc FROM R WHERE ChargeOpen<>0
  UNION ALL SELECT N'垫款' AS CatalogName, isnull(SUM(LeasingOpen),0) AS ReceiveAbleAmount, CAST(count(*) AS nvarchar(20)) + N'台' AS ReceiveAbleDesc FROM R WHERE LeasingOpen<>0) c
WHERE ReceiveAbleAmount<>0;
GO

-- The stock by holder: each slice is the stock list of its holder.
CREATE VIEW R_Chart_HostStorage_ByOrgan (Organ_IID, OrganType, StorageCnt, StorageDesc) AS
SELECT Organ_IID, isnull(OrganType,0), count(*), N'库存 ' + CAST(count(*) AS nvarchar(20)) + N'台'
FROM R_HostInStock
WHERE Status=0
GROUP BY Organ_IID, OrganType;
GO

-- Books made before the company receivables lists got their order lack these.
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_V_HostCustAgreement_PlaceDate' AND object_id = OBJECT_ID(N'V_HostCustAgreement'))
  CREATE INDEX IX_V_HostCustAgreement_PlaceDate ON V_HostCustAgreement(SalePlace_IID, VrDate DESC);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_V_HostCustAgreement_PlaceStyle' AND object_id = OBJECT_ID(N'V_HostCustAgreement'))
  CREATE INDEX IX_V_HostCustAgreement_PlaceStyle ON V_HostCustAgreement(SalePlace_IID, PayStyleEx);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'29');
GO
