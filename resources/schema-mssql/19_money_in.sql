-- The money a customer pays for a host on a SQL Server account book: the
-- host part and the charge part of the money received, each with the full
-- column list of V_HostReceiveMoney, and at most one live issued invoice
-- per host. Conventions as in 01_framework.sql.
DROP VIEW VHostReceiveMoney_Host;
GO

CREATE VIEW VHostReceiveMoney_Host AS
SELECT IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, Host_IID, SalePlace_IID, Cust_IID, Cust_Name,
  CapitalAccount_IID, UseFor, PayStyle, Amount, BankdraftSN, PayStyleEx, AcceptDateFrom, AcceptDateToo, MoneySource,
  BankName, VPreReceiveIID
FROM V_HostReceiveMoney WHERE UseFor = N'主机款';
GO

DROP VIEW VHostReceiveMoney_Charge;
GO

CREATE VIEW VHostReceiveMoney_Charge AS
SELECT IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, Host_IID, SalePlace_IID, Cust_IID, Cust_Name,
  CapitalAccount_IID, UseFor, PayStyle, Amount, BankdraftSN, PayStyleEx, AcceptDateFrom, AcceptDateToo, MoneySource,
  BankName, VPreReceiveIID
FROM V_HostReceiveMoney WHERE ISNULL(UseFor, N'') <> N'主机款';
GO

CREATE UNIQUE INDEX UX_V_HostInVocieOut_LiveHost
  ON V_HostInVocieOut(Host_IID) WHERE Status IN (0, 1);
GO
