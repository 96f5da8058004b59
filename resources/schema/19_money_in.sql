-- The money a customer pays for a host on an SQLite account book: the host
-- part and the charge part of the money received, each with the full
-- column list of V_HostReceiveMoney, and at most one live issued invoice
-- per host. Conventions as in 01_framework.sql.
DROP VIEW IF EXISTS VHostReceiveMoney_Host;
CREATE VIEW VHostReceiveMoney_Host AS
SELECT IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, Host_IID, SalePlace_IID, Cust_IID, Cust_Name,
  CapitalAccount_IID, UseFor, PayStyle, Amount, BankdraftSN, PayStyleEx, AcceptDateFrom, AcceptDateToo, MoneySource,
  BankName, VPreReceiveIID
FROM V_HostReceiveMoney WHERE UseFor = '主机款';

DROP VIEW IF EXISTS VHostReceiveMoney_Charge;
CREATE VIEW VHostReceiveMoney_Charge AS
SELECT IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, Host_IID, SalePlace_IID, Cust_IID, Cust_Name,
  CapitalAccount_IID, UseFor, PayStyle, Amount, BankdraftSN, PayStyleEx, AcceptDateFrom, AcceptDateToo, MoneySource,
  BankName, VPreReceiveIID
FROM V_HostReceiveMoney WHERE ifnull(UseFor, '') <> '主机款';

CREATE UNIQUE INDEX IF NOT EXISTS UX_V_HostInVocieOut_LiveHost
  ON V_HostInVocieOut(Host_IID) WHERE Status IN (0, 1);
