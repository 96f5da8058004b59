-- Hosts of a SQL Server account book: unique by model and serial number,
-- the move log with its prior-row pointer, and the receipt views.
-- Conventions as in 01_framework.sql.
CREATE UNIQUE INDEX UX_CHostObject_ModelSerial ON CHostObject(Host_model_IID, Host_serial_number);
GO

CREATE TABLE RHostMoveLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_RHostMoveLog PRIMARY KEY DEFAULT newid(),
  PriorIID uniqueidentifier NULL,
  Host_IID uniqueidentifier NULL,
  ToOrgan_IID uniqueidentifier NULL,
  ToOrganTYpe int NULL DEFAULT 0,
  ToLocation nvarchar(200) NULL,
  VSN nvarchar(200) NULL,
  VSourceTypeIID uniqueidentifier NULL,
  VSourceIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_RHostMoveLog_Host_IID ON RHostMoveLog(Host_IID);
CREATE INDEX IX_RHostMoveLog_VSourceIID ON RHostMoveLog(VSourceIID);
GO

CREATE TRIGGER TR_RHostMoveLog_Prior ON RHostMoveLog AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  UPDATE m SET PriorIID = (SELECT TOP 1 p.IID FROM RHostMoveLog p
    WHERE p.Host_IID = m.Host_IID AND p.IID <> m.IID AND p.EstablishTime <= m.EstablishTime
    ORDER BY p.EstablishTime DESC)
  FROM RHostMoveLog m JOIN inserted i ON i.IID = m.IID
  WHERE m.PriorIID IS NULL;
END;
GO

CREATE TRIGGER TR_CHostObject_DeleteMoveLog ON CHostObject AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM RHostMoveLog WHERE Host_IID IN (SELECT IID FROM deleted);
END;
GO

CREATE VIEW VHostReceiveMoney_Host (IID, Status, VrDate, Host_IID, Cust_IID, SalePlace_IID, MoneySource, UseFor, Amount) AS
SELECT IID, Status, VrDate, Host_IID, Cust_IID, SalePlace_IID, MoneySource, UseFor, Amount
FROM V_HostReceiveMoney WHERE UseFor = N'主机款';
GO

CREATE VIEW VHostReceiveMoney_Charge (IID, Status, VrDate, Host_IID, Cust_IID, SalePlace_IID, MoneySource, UseFor, Amount) AS
SELECT IID, Status, VrDate, Host_IID, Cust_IID, SalePlace_IID, MoneySource, UseFor, Amount
FROM V_HostReceiveMoney WHERE ISNULL(UseFor, N'') <> N'主机款';
GO

CREATE VIEW R_Host_MortgageReceiveAble (Host_IID, LeasingReceiveAbleAmount, ReceivedAmount) AS
SELECT b.Host_IID AS Host_IID,
  ISNULL(b.LeasingTotal, 0) - ISNULL((SELECT SUM(r.Amount) FROM V_HostLeasingReceived r
    WHERE r.Host_IID = b.Host_IID AND r.Status IN (0, 1)), 0) AS LeasingReceiveAbleAmount,
  ISNULL((SELECT SUM(r.Amount) FROM V_HostLeasingReceived r
    WHERE r.Host_IID = b.Host_IID AND r.Status IN (0, 1)), 0) AS ReceivedAmount
FROM CHostObject_MortgageBack b;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'9');
GO
