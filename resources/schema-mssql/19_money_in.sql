-- The money a customer pays for a host on a SQL Server account book: the
-- host part and the charge part of the money received, each with the full
-- column list of V_HostReceiveMoney, and at most one live issued invoice
-- per host. Conventions as in 01_framework.sql.
DROP VIEW VHostReceiveMoney_Host;
GO

CREATE VIEW VHostReceiveMoney_Host (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, Host_IID, SalePlace_IID, Cust_IID, Cust_Name,
  CapitalAccount_IID, UseFor, PayStyle, Amount, BankdraftSN, PayStyleEx, AcceptDateFrom, AcceptDateToo, MoneySource,
  BankName, VPreReceiveIID) AS
SELECT IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, Host_IID, SalePlace_IID, Cust_IID, Cust_Name,
  CapitalAccount_IID, UseFor, PayStyle, Amount, BankdraftSN, PayStyleEx, AcceptDateFrom, AcceptDateToo, MoneySource,
  BankName, VPreReceiveIID
FROM V_HostReceiveMoney WHERE UseFor = N'主机款';
GO

DROP VIEW VHostReceiveMoney_Charge;
GO

CREATE VIEW VHostReceiveMoney_Charge (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, Host_IID, SalePlace_IID, Cust_IID, Cust_Name,
  CapitalAccount_IID, UseFor, PayStyle, Amount, BankdraftSN, PayStyleEx, AcceptDateFrom, AcceptDateToo, MoneySource,
  BankName, VPreReceiveIID) AS
SELECT IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, Host_IID, SalePlace_IID, Cust_IID, Cust_Name,
  CapitalAccount_IID, UseFor, PayStyle, Amount, BankdraftSN, PayStyleEx, AcceptDateFrom, AcceptDateToo, MoneySource,
  BankName, VPreReceiveIID
FROM V_HostReceiveMoney WHERE ISNULL(UseFor, N'') <> N'主机款';
GO

CREATE UNIQUE INDEX UX_V_HostInVocieOut_LiveHost
  ON V_HostInVocieOut(Host_IID) WHERE Status IN (0, 1);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'19');
GO
