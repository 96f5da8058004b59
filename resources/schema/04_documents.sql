-- Business documents, hosts, CRM plans and logs, and the report views of an
-- SQLite account book. Conventions as in 01_framework.sql. The documents are
-- tables named as their views on SQL Server (V_<Document>, Req_<Request>):
-- they are written through those names. The first seven columns of every
-- document are IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime
-- (and AttachmentCnt where the document keeps attachments); a document is live
-- with Status 0 or 1. Money sums in the views go through moneysum().

-- Hosts, one row per machine, written by the receipt into storage. Status 0
-- is in the dealer's storage, 1 moved out of it; Organ_IID and OrganType name
-- the holder (101 own sale place, 102 provider, 103 customer, 104 bank, 105
-- outside unit, 106 business unit, 107 link man).
CREATE TABLE CHostObject (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Comments TEXT,
  Status INTEGER DEFAULT 0,
  Provider_IID TEXT COLLATE NOCASE,
  Host_model_IID TEXT COLLATE NOCASE,
  Host_serial_number TEXT,
  HostGuaranteSn TEXT DEFAULT '',
  Engine_model_Name TEXT,
  Engine_serial_number TEXT,
  Disposition TEXT,
  CompleteDate TEXT,
  Organ_IID TEXT COLLATE NOCASE,
  OrganType INTEGER DEFAULT 0,
  Location TEXT,
  VrDate TEXT
);
CREATE INDEX IX_CHostObject_Host_model_IID ON CHostObject(Host_model_IID);
CREATE INDEX IX_CHostObject_Host_serial_number ON CHostObject(Host_serial_number);
CREATE INDEX IX_CHostObject_Organ_IID ON CHostObject(Organ_IID);

-- The loan step of a sold host on credit: one row per host.
CREATE TABLE CHostObject_LoanStep (
  Host_IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Comments TEXT,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Bank_IID TEXT COLLATE NOCASE,
  BankName TEXT,
  SaleStyle TEXT,
  WorkProcessIID TEXT COLLATE NOCASE,
  WorkProcessVrDate TEXT,
  WorkProcessCompleted INTEGER DEFAULT 0,
  DocToBankDate TEXT,
  BankLoanDate TEXT
);
CREATE INDEX IX_CHostObject_LoanStep_Cust_IID ON CHostObject_LoanStep(Cust_IID);

-- The mortgage of a host and what the bank deducted of it: one row per host.
-- LeasingTotal and LeasingCnt count the dealer's advances to the bank.
CREATE TABLE CHostObject_MortgageBack (
  Host_IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Comments TEXT,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Bank_IID TEXT COLLATE NOCASE,
  LoanAmount REAL DEFAULT 0,
  LoanMonth INTEGER DEFAULT 0,
  LoanMonthRate REAL DEFAULT 0,
  RepaymentDate TEXT,
  RepaymentAccount TEXT,
  RepaymentMethod INTEGER DEFAULT 0,
  BackPeriodIndex INTEGER DEFAULT 0,
  BackVrDate TEXT,
  BackPrincipayTotal REAL DEFAULT 0,
  BackInterestTotal REAL DEFAULT 0,
  BackForfeitTotal REAL DEFAULT 0,
  LeasingTotal REAL DEFAULT 0,
  LeasingCnt INTEGER DEFAULT 0
);
CREATE INDEX IX_CHostObject_MortgageBack_Cust_IID ON CHostObject_MortgageBack(Cust_IID);

-- Receipts into storage.
CREATE TABLE V_HostInStorage (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Provider_IID TEXT COLLATE NOCASE,
  Host_model_IID TEXT COLLATE NOCASE,
  Host_serial_number TEXT,
  Engine_model_Name TEXT,
  Engine_serial_number TEXT,
  Host_IID TEXT COLLATE NOCASE,
  completeDate TEXT,
  Disposition TEXT,
  SalePlace_IID TEXT COLLATE NOCASE,
  Location TEXT
);
CREATE INDEX IX_V_HostInStorage_Host_IID ON V_HostInStorage(Host_IID);
CREATE INDEX IX_V_HostInStorage_VrDate ON V_HostInStorage(VrDate);

-- Moves of hosts between storage places.
CREATE TABLE V_HostMoveStorage (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  MoveStyle INTEGER DEFAULT 0,
  MoveReason TEXT,
  FromLocation TEXT,
  FromLocIID TEXT COLLATE NOCASE,
  FromLocType INTEGER DEFAULT 0,
  ToLocation TEXT,
  ToLocIID TEXT COLLATE NOCASE,
  ToLocType INTEGER DEFAULT 0
);
CREATE INDEX IX_V_HostMoveStorage_Host_IID ON V_HostMoveStorage(Host_IID);
CREATE INDEX IX_V_HostMoveStorage_VrDate ON V_HostMoveStorage(VrDate);

-- Provider agreements: what the dealer owes the provider for a host.
CREATE TABLE V_HostProviderAgreement (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  Provider_IID TEXT COLLATE NOCASE,
  EmployeeName TEXT,
  HostPrice REAL DEFAULT 0,
  Earnestmoney REAL DEFAULT 0,
  Freight REAL DEFAULT 0,
  PayStyleEx INTEGER DEFAULT 0,
  PayStyle INTEGER DEFAULT 0,
  DelayDateNum INTEGER DEFAULT 0,
  DelayDateNum2 INTEGER DEFAULT 0,
  BeforeDate TEXT,
  Instalment_XML TEXT,
  WareDetail TEXT,
  Financing_Channel TEXT,
  FinancingPayment REAL DEFAULT 0,
  Initial_Instalment_XML TEXT,
  HostPriceXML TEXT
);
CREATE INDEX IX_V_HostProviderAgreement_Host_IID ON V_HostProviderAgreement(Host_IID);
CREATE INDEX IX_V_HostProviderAgreement_Provider_IID ON V_HostProviderAgreement(Provider_IID);
CREATE INDEX IX_V_HostProviderAgreement_VrDate ON V_HostProviderAgreement(VrDate);

-- Price adjustments of what the dealer owes for a host: Direction 1 raises,
-- 0 lowers; PriceType 0 host price, 1 freight, 2 earnest money, 3 other costs.
CREATE TABLE V_HostFactorExtPrice (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  Amount REAL DEFAULT 0,
  PriceHeadingIID TEXT COLLATE NOCASE,
  Direction INTEGER DEFAULT 0,
  PriceType INTEGER DEFAULT 0,
  Summary TEXT
);
CREATE INDEX IX_V_HostFactorExtPrice_Host_IID ON V_HostFactorExtPrice(Host_IID);
CREATE INDEX IX_V_HostFactorExtPrice_VrDate ON V_HostFactorExtPrice(VrDate);

-- Host invoices received from providers.
CREATE TABLE V_HostInVocieReceived (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  Provider_IID TEXT COLLATE NOCASE,
  PurePrice REAL DEFAULT 0,
  Tax REAL DEFAULT 0,
  Cust_Name TEXT,
  Cust_Address TEXT,
  Cust_Phone TEXT,
  Cust_taxCode TEXT,
  Cust_Bankofdeposit TEXT,
  Cust_Acount TEXT,
  InvoiceType INTEGER DEFAULT 0
);
CREATE INDEX IX_V_HostInVocieReceived_Host_IID ON V_HostInVocieReceived(Host_IID);
CREATE INDEX IX_V_HostInVocieReceived_VrDate ON V_HostInVocieReceived(VrDate);

-- Freight invoices received from providers.
CREATE TABLE V_FreightInVocieReceived (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  Provider_IID TEXT COLLATE NOCASE,
  PurePrice REAL DEFAULT 0,
  Tax REAL DEFAULT 0,
  Cust_Name TEXT,
  Cust_Address TEXT,
  Cust_Phone TEXT,
  Cust_taxCode TEXT,
  Cust_Bankofdeposit TEXT,
  Cust_Acount TEXT,
  InvoiceType INTEGER DEFAULT 0,
  Amount REAL DEFAULT 0
);
CREATE INDEX IX_V_FreightInVocieReceived_Host_IID ON V_FreightInVocieReceived(Host_IID);
CREATE INDEX IX_V_FreightInVocieReceived_VrDate ON V_FreightInVocieReceived(VrDate);

-- Payments to providers; UseFor 主机款 (host price), 运费 (freight) or
-- 保证金 (deposit).
CREATE TABLE V_HostPayMoney (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  Provider_IID TEXT COLLATE NOCASE,
  Provider_Name TEXT,
  PayStyle TEXT,
  Amount REAL DEFAULT 0,
  BankdraftSN TEXT,
  UseFor TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  CapitalAccount_IID TEXT COLLATE NOCASE,
  VPrePaidIID TEXT COLLATE NOCASE
);
CREATE INDEX IX_V_HostPayMoney_Host_IID ON V_HostPayMoney(Host_IID);
CREATE INDEX IX_V_HostPayMoney_VPrePaidIID ON V_HostPayMoney(VPrePaidIID);
CREATE INDEX IX_V_HostPayMoney_VrDate ON V_HostPayMoney(VrDate);

-- Prepayments to providers; RemainAmount is what is not yet split into
-- payments.
CREATE TABLE V_Prepaid (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Provider_IID TEXT COLLATE NOCASE,
  PayStyle TEXT,
  TotalAmount REAL DEFAULT 0,
  RemainAmount REAL DEFAULT 0,
  BankdraftSN TEXT,
  UseFor TEXT,
  Agreement_SN TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  CapitalAccount_IID TEXT COLLATE NOCASE
);
CREATE INDEX IX_V_Prepaid_Provider_IID ON V_Prepaid(Provider_IID);
CREATE INDEX IX_V_Prepaid_VrDate ON V_Prepaid(VrDate);

-- Delivery requests (PayStyle is a code here; LeasingYear a number of years
-- kept as money).
CREATE TABLE Req_HostToCust (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  SalePlace_IID TEXT COLLATE NOCASE,
  Host_model_IID TEXT COLLATE NOCASE,
  Host_quantity INTEGER DEFAULT 0,
  Host_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Cust_Type INTEGER DEFAULT 0,
  Cust_Name TEXT,
  Cust_Address TEXT,
  Cust_Phone TEXT,
  Cust_LinkMan TEXT,
  IDCard TEXT,
  WhatTrade TEXT,
  EmployeeName TEXT,
  HostPrice REAL DEFAULT 0,
  PayStyleEx INTEGER DEFAULT 0,
  PayStyle INTEGER DEFAULT 0,
  InitialPayment REAL DEFAULT 0,
  Financing_Channel TEXT,
  WayofSecurity TEXT,
  BankName TEXT,
  InstalMentNum INTEGER DEFAULT 0,
  LeasingYear REAL DEFAULT 0,
  OtherDesc TEXT
);
CREATE INDEX IX_Req_HostToCust_Host_IID ON Req_HostToCust(Host_IID);
CREATE INDEX IX_Req_HostToCust_Cust_IID ON Req_HostToCust(Cust_IID);
CREATE INDEX IX_Req_HostToCust_VrDate ON Req_HostToCust(VrDate);

-- Deliveries of hosts to customers.
CREATE TABLE V_HostToCust (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Cust_Type INTEGER DEFAULT 0,
  Cust_Name TEXT,
  Cust_Address TEXT,
  Cust_Phone TEXT,
  Cust_Linkman TEXT,
  WhatTrade TEXT,
  SaleStyle TEXT,
  EmployeeName TEXT,
  VSourceSN TEXT,
  VSourceIID TEXT COLLATE NOCASE,
  VSourceTypeIID TEXT COLLATE NOCASE
);
CREATE INDEX IX_V_HostToCust_Host_IID ON V_HostToCust(Host_IID);
CREATE INDEX IX_V_HostToCust_Cust_IID ON V_HostToCust(Cust_IID);
CREATE INDEX IX_V_HostToCust_VrDate ON V_HostToCust(VrDate);

-- Customer agreements. X_CustPrice is the customer's own part (the rest is
-- financed); the period rows of the agreement are in R_CustAgreement_PeriodPrice.
CREATE TABLE V_HostCustAgreement (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  AttachmentCnt INTEGER DEFAULT 0,
  Host_IID TEXT COLLATE NOCASE,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  HostPrice REAL DEFAULT 0,
  ChargePrice REAL DEFAULT 0,
  EmployeeName TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  PayStyle INTEGER DEFAULT 0,
  Financing_Channel TEXT,
  Bank_IID TEXT COLLATE NOCASE,
  BankName TEXT,
  BeforeDate TEXT,
  Instalment_Xml TEXT,
  InitialPayDate TEXT,
  InitialPayment REAL DEFAULT 0,
  Initial_Instalment_XML TEXT,
  OtherDesc TEXT,
  leaseMonth INTEGER DEFAULT 0,
  WayofSecurity TEXT,
  X_CustPrice REAL DEFAULT 0
);
CREATE INDEX IX_V_HostCustAgreement_Host_IID ON V_HostCustAgreement(Host_IID);
CREATE INDEX IX_V_HostCustAgreement_Cust_IID ON V_HostCustAgreement(Cust_IID);
CREATE INDEX IX_V_HostCustAgreement_VrDate ON V_HostCustAgreement(VrDate);

-- What falls due in each period of a customer agreement; MaturityPrice is the
-- running total of PeriodPrice.
CREATE TABLE R_CustAgreement_PeriodPrice (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VAgreementIID TEXT COLLATE NOCASE,
  SalePlace_IID TEXT COLLATE NOCASE,
  Host_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  PayStyleEx INTEGER DEFAULT 0,
  HostPrice REAL DEFAULT 0,
  ChargePrice REAL DEFAULT 0,
  PeriodIndex INTEGER DEFAULT 0,
  PeriodPrice REAL DEFAULT 0,
  MaturityPrice REAL DEFAULT 0,
  MaturityDate TEXT
);
CREATE INDEX IX_R_CustAgreement_PeriodPrice_VAgreementIID ON R_CustAgreement_PeriodPrice(VAgreementIID);
CREATE INDEX IX_R_CustAgreement_PeriodPrice_Host_IID ON R_CustAgreement_PeriodPrice(Host_IID);

-- Charge agreements.
CREATE TABLE V_HostChargeAgreement (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  AttachmentCnt INTEGER DEFAULT 0,
  Host_IID TEXT COLLATE NOCASE,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  ChargeXml TEXT,
  ChargeAmount REAL DEFAULT 0,
  ChargeLineCnt INTEGER DEFAULT 0,
  ChargeSummary TEXT
);
CREATE INDEX IX_V_HostChargeAgreement_Host_IID ON V_HostChargeAgreement(Host_IID);
-- The charge lists read the agreements newest first (date, then entry time)
-- in the order of this index, with no sort before their first row.
CREATE INDEX IX_V_HostChargeAgreement_VrDate ON V_HostChargeAgreement(VrDate, EstablishTime);

-- Mortgage agreements.
CREATE TABLE V_HostMortgageAgreement (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  LoanSN TEXT,
  Host_IID TEXT COLLATE NOCASE,
  SalePlace_IID TEXT COLLATE NOCASE,
  Bank_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  RepaymentAccount TEXT,
  RepaymentMethod INTEGER DEFAULT 0,
  RepaymentDate TEXT,
  HostPrice REAL DEFAULT 0,
  InitPayMent REAL DEFAULT 0,
  LoanAmount REAL DEFAULT 0,
  LoanMonth INTEGER DEFAULT 0,
  LoanMonthRate REAL DEFAULT 0
);
CREATE INDEX IX_V_HostMortgageAgreement_Host_IID ON V_HostMortgageAgreement(Host_IID);
CREATE INDEX IX_V_HostMortgageAgreement_VrDate ON V_HostMortgageAgreement(VrDate);

-- Monthly bank deductions of mortgages.
CREATE TABLE V_HostMortgageReceiveMoney (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  MaturityDate TEXT,
  PeriodIndex INTEGER DEFAULT 0,
  Principay REAL DEFAULT 0,
  Interest REAL DEFAULT 0,
  Forfeit REAL DEFAULT 0,
  Leasing REAL DEFAULT 0,
  MoneySource INTEGER DEFAULT 0,
  LoanMonthRate REAL DEFAULT 0
);
CREATE INDEX IX_V_HostMortgageReceiveMoney_Host_IID ON V_HostMortgageReceiveMoney(Host_IID);
CREATE INDEX IX_V_HostMortgageReceiveMoney_VrDate ON V_HostMortgageReceiveMoney(VrDate);

-- Money pre-received from customers; RemainAmount is what is not yet split.
CREATE TABLE V_PreReceived (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  AttachmentCnt INTEGER DEFAULT 0,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  CapitalAccount_IID TEXT COLLATE NOCASE,
  PayStyle TEXT,
  TotalAmount REAL DEFAULT 0,
  RemainAmount REAL DEFAULT 0,
  BankdraftSN TEXT,
  UseFor TEXT,
  Agreement_SN TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  MoneySource INTEGER DEFAULT 0,
  BankName TEXT
);
CREATE INDEX IX_V_PreReceived_Cust_IID ON V_PreReceived(Cust_IID);
CREATE INDEX IX_V_PreReceived_VrDate ON V_PreReceived(VrDate);

-- Money received for hosts; UseFor 主机款 (host price) or 费用 (charges);
-- MoneySource 0 the customer's own funds, 1 a loan paid out by a bank.
CREATE TABLE V_HostReceiveMoney (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Host_IID TEXT COLLATE NOCASE,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Cust_Name TEXT,
  CapitalAccount_IID TEXT COLLATE NOCASE,
  UseFor TEXT,
  PayStyle TEXT,
  Amount REAL DEFAULT 0,
  BankdraftSN TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  MoneySource INTEGER DEFAULT 0,
  BankName TEXT,
  VPreReceiveIID TEXT COLLATE NOCASE
);
CREATE INDEX IX_V_HostReceiveMoney_Host_IID ON V_HostReceiveMoney(Host_IID);
CREATE INDEX IX_V_HostReceiveMoney_Cust_IID ON V_HostReceiveMoney(Cust_IID);
CREATE INDEX IX_V_HostReceiveMoney_VPreReceiveIID ON V_HostReceiveMoney(VPreReceiveIID);
CREATE INDEX IX_V_HostReceiveMoney_VrDate ON V_HostReceiveMoney(VrDate);

-- Repayments of the dealer's advances to the bank.
CREATE TABLE V_HostLeasingReceived (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Host_IID TEXT COLLATE NOCASE,
  PayStyle TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  Amount REAL DEFAULT 0,
  UseFor TEXT,
  BankdraftSN TEXT,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  CapitalAccount_IID TEXT COLLATE NOCASE,
  VPreReceiveIID TEXT COLLATE NOCASE
);
CREATE INDEX IX_V_HostLeasingReceived_Host_IID ON V_HostLeasingReceived(Host_IID);
CREATE INDEX IX_V_HostLeasingReceived_VPreReceiveIID ON V_HostLeasingReceived(VPreReceiveIID);
CREATE INDEX IX_V_HostLeasingReceived_VrDate ON V_HostLeasingReceived(VrDate);

-- Invoices issued to customers.
CREATE TABLE V_HostInVocieOut (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  SalePlace_IID TEXT COLLATE NOCASE,
  Host_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  PurePrice REAL DEFAULT 0,
  Tax REAL DEFAULT 0,
  Cust_Name TEXT,
  Cust_Address TEXT,
  Cust_Phone TEXT,
  Cust_taxCode TEXT,
  Cust_Bankofdeposit TEXT,
  Cust_Acount TEXT,
  InvoiceType INTEGER DEFAULT 0
);
CREATE INDEX IX_V_HostInVocieOut_Host_IID ON V_HostInVocieOut(Host_IID);
CREATE INDEX IX_V_HostInVocieOut_VrDate ON V_HostInVocieOut(VrDate);

-- Host fund vouchers: Direction 1 money in, 0 money out.
CREATE TABLE V_HostJournalAccount (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  AttachmentCnt INTEGER DEFAULT 0,
  Host_IID TEXT COLLATE NOCASE,
  Organ_IID TEXT COLLATE NOCASE,
  OrganType INTEGER DEFAULT 0,
  OrganName TEXT,
  Summary TEXT,
  PayStyle TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  BankdraftSN TEXT,
  Amount REAL DEFAULT 0,
  AccountHeadIID TEXT COLLATE NOCASE,
  Direction INTEGER DEFAULT 0,
  EmployeeName TEXT,
  Agreement_SN TEXT,
  CapitalAccount_IID TEXT COLLATE NOCASE,
  VPreReceiveIID TEXT COLLATE NOCASE
);
CREATE INDEX IX_V_HostJournalAccount_Host_IID ON V_HostJournalAccount(Host_IID);
CREATE INDEX IX_V_HostJournalAccount_AccountHeadIID ON V_HostJournalAccount(AccountHeadIID);
CREATE INDEX IX_V_HostJournalAccount_VrDate ON V_HostJournalAccount(VrDate);

-- General fund vouchers: Direction 1 money in, 0 money out. Made only where
-- the registers' schema has not made it already.
CREATE TABLE IF NOT EXISTS V_CommJournalAccount (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  AttachmentCnt INTEGER DEFAULT 0,
  Organ_IID TEXT COLLATE NOCASE,
  OrganType INTEGER DEFAULT 0,
  OrganName TEXT,
  Summary TEXT,
  PayStyle TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  BankdraftSN TEXT,
  Amount REAL DEFAULT 0,
  AccountHeadIID TEXT COLLATE NOCASE,
  Direction INTEGER DEFAULT 0,
  EmployeeName TEXT,
  Agreement_SN TEXT,
  CapitalAccount_IID TEXT COLLATE NOCASE,
  VPreReceiveIID TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS IX_V_CommJournalAccount_AccountHeadIID ON V_CommJournalAccount(AccountHeadIID);
CREATE INDEX IF NOT EXISTS IX_V_CommJournalAccount_SN ON V_CommJournalAccount(SN);

-- Fee requests.
CREATE TABLE Req_Fees (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  AttachmentCnt INTEGER DEFAULT 0,
  SalePlace_IID TEXT COLLATE NOCASE,
  Catalog TEXT,
  FeeSetXML TEXT,
  FeeSetSummary TEXT,
  FeeAmount REAL DEFAULT 0,
  FeeCount INTEGER DEFAULT 0,
  FeeLineCnt INTEGER DEFAULT 0,
  EmployeeName TEXT,
  Employee_IID TEXT COLLATE NOCASE,
  FeeDesc TEXT
);
CREATE INDEX IX_Req_Fees_VrDate ON Req_Fees(VrDate);

-- General requests.
CREATE TABLE Req_Comm (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  AttachmentCnt INTEGER DEFAULT 0,
  SalePlace_IID TEXT COLLATE NOCASE,
  Catalog TEXT,
  Employee_IID TEXT COLLATE NOCASE,
  EmployeeName TEXT,
  ReqTitle TEXT,
  ReqDesc TEXT
);
CREATE INDEX IX_Req_Comm_VrDate ON Req_Comm(VrDate);

-- Relationship plans, one live plan per customer. TraceStatus 0 followed, 1
-- stopped, 2 done; Leval 0 not rated, 1 AAA ... 5 C.
CREATE TABLE V_CRMRelationship (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  TraceStatus INTEGER DEFAULT 0,
  TraceCnt INTEGER DEFAULT 0,
  LastTraceVrDate TEXT,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Leval INTEGER DEFAULT 0,
  WhatTrade TEXT,
  Scale TEXT,
  BusinessDesc TEXT,
  Business_IID TEXT COLLATE NOCASE,
  Business_Name TEXT,
  Credit_IID TEXT COLLATE NOCASE,
  Credit_Name TEXT,
  Service_IID TEXT COLLATE NOCASE,
  Service_Name TEXT,
  IntentionCnt INTEGER DEFAULT 0,
  DebtCnt INTEGER DEFAULT 0,
  HostCheckCnt INTEGER DEFAULT 0,
  HostCnt INTEGER DEFAULT 0
);
CREATE INDEX IX_V_CRMRelationship_Cust_IID ON V_CRMRelationship(Cust_IID);
CREATE INDEX IX_V_CRMRelationship_VrDate ON V_CRMRelationship(VrDate);

-- Intention plans: TraceStatus 0 followed, 1 stopped, 2 a deal.
CREATE TABLE V_CRMIntention (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  TraceStatus INTEGER DEFAULT 0,
  TraceCnt INTEGER DEFAULT 0,
  LastTraceVrDate TEXT,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Cust_LinkMan TEXT,
  Cust_LinkMan_Phone TEXT,
  WhatTrade TEXT,
  InTentionAmount REAL DEFAULT 0,
  InTentionSource TEXT,
  InTentionTxt TEXT,
  Employee_IID TEXT COLLATE NOCASE,
  EmployeeName TEXT
);
CREATE INDEX IX_V_CRMIntention_Cust_IID ON V_CRMIntention(Cust_IID);
CREATE INDEX IX_V_CRMIntention_VrDate ON V_CRMIntention(VrDate);

-- Debt collection plans: TraceStatus 0 collecting, 1 stopped, 2 collected;
-- CreditRating 0 normal, 1 doubtful, 2 bad debt, 3 stopped.
CREATE TABLE V_CRMDebt (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  TraceStatus INTEGER DEFAULT 0,
  TraceCnt INTEGER DEFAULT 0,
  LastTraceVrDate TEXT,
  SalePlace_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Cust_LinkMan TEXT,
  Cust_LinkMan_Phone TEXT,
  WhatTrade TEXT,
  DebtAmount REAL DEFAULT 0,
  DebtTxt TEXT,
  Employee_IID TEXT COLLATE NOCASE,
  EmployeeName TEXT,
  CreditEmployee_IID TEXT COLLATE NOCASE,
  CreditEmployeeName TEXT,
  CreditRating INTEGER DEFAULT 0
);
CREATE INDEX IX_V_CRMDebt_Cust_IID ON V_CRMDebt(Cust_IID);
CREATE INDEX IX_V_CRMDebt_VrDate ON V_CRMDebt(VrDate);

-- Host check plans: CheckIndex counts the checks done; TraceStatus 0
-- followed, 1 stopped, 2 all checks done.
CREATE TABLE V_CRMHostCheck (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  SalePlace_IID TEXT COLLATE NOCASE,
  Host_IID TEXT COLLATE NOCASE,
  Cust_IID TEXT COLLATE NOCASE,
  Cust_Address TEXT,
  Cust_Linkman TEXT,
  Cust_LinkMan_Phone TEXT,
  WhatTrade TEXT,
  PlanCheckCnt INTEGER DEFAULT 0,
  CheckCnt INTEGER DEFAULT 0,
  CheckIndex INTEGER DEFAULT 0,
  Employee_IID TEXT COLLATE NOCASE,
  EmployeeName TEXT,
  LastCheckVrDate TEXT,
  LastUseAddress TEXT,
  LastUseHours INTEGER DEFAULT 0,
  TraceStatus INTEGER DEFAULT 0
);
CREATE INDEX IX_V_CRMHostCheck_Host_IID ON V_CRMHostCheck(Host_IID);
CREATE INDEX IX_V_CRMHostCheck_Cust_IID ON V_CRMHostCheck(Cust_IID);
CREATE INDEX IX_V_CRMHostCheck_VrDate ON V_CRMHostCheck(VrDate);

-- Contacts of intention plans (VIID the plan, VTypeIID its kind).
CREATE TABLE LTraceLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  VTypeIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  TraceStatus INTEGER DEFAULT 0,
  LinkMan_IID TEXT COLLATE NOCASE,
  LinkMan_Name TEXT,
  LinkMansTxt TEXT,
  LinkMansXml TEXT,
  LinkMansCnt INTEGER DEFAULT 0,
  Cust_LinkMansTxt TEXT,
  ContactDate TEXT,
  ContactType TEXT,
  ContactResult TEXT,
  bNextTrace INTEGER DEFAULT 0,
  NextTraceDate TEXT,
  InfoTxt TEXT
);
CREATE INDEX IX_LTraceLog_VIID ON LTraceLog(VIID);

-- Contacts of debt collection plans: TraceType 0 reminder, 1 repayment by
-- the customer, 2 legal collection, 3 stop.
CREATE TABLE LDebtTraceLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  VTypeIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  TraceStatus INTEGER DEFAULT 0,
  TraceType INTEGER DEFAULT 0,
  Cust_LinkMansTxt TEXT,
  LinkMan_IID TEXT COLLATE NOCASE,
  LinkMan_Name TEXT,
  LinkMansTxt TEXT,
  LinkMansXml TEXT,
  LinkMansCnt INTEGER DEFAULT 0,
  Lawcourt TEXT,
  Lawyer TEXT,
  LawFirm TEXT,
  ContactDate TEXT,
  ContactType TEXT,
  ContactResult TEXT,
  CreditRating INTEGER DEFAULT 0,
  bNextTrace INTEGER DEFAULT 0,
  NextTraceDate TEXT,
  InfoTxt TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  PayStyle TEXT,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  Amount REAL DEFAULT 0,
  MoneySource TEXT
);
CREATE INDEX IX_LDebtTraceLog_VIID ON LDebtTraceLog(VIID);

-- Contacts of host check plans: CheckIndex the check the contact was (0
-- none); SettleBy 0 maker, 1 customer, 2 the dealer, other values others.
CREATE TABLE LHostCheckTraceLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  VTypeIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  TraceStatus INTEGER DEFAULT 0,
  bHostCheck INTEGER DEFAULT 0,
  CheckIndex INTEGER DEFAULT 0,
  UseHours INTEGER DEFAULT 0,
  UseAddress TEXT,
  SettleBy INTEGER DEFAULT 0,
  LinkMan_IID TEXT COLLATE NOCASE,
  LinkMan_Name TEXT,
  LinkMansTxt TEXT,
  LinkMansXml TEXT,
  LinkMansCnt INTEGER DEFAULT 0,
  Cust_LinkMansTxt TEXT,
  ContactDate TEXT,
  ContactType TEXT,
  ContactResult TEXT,
  bNextTrace INTEGER DEFAULT 0,
  NextTraceDate TEXT,
  InfoTxt TEXT
);
CREATE INDEX IX_LHostCheckTraceLog_VIID ON LHostCheckTraceLog(VIID);

-- Link men of customers as they were entered.
CREATE TABLE LCustLinkManLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Comments TEXT,
  SN TEXT,
  LinkName TEXT,
  Address TEXT,
  Mobile TEXT,
  Phone TEXT,
  QQ TEXT,
  Email TEXT,
  ZIP TEXT,
  IDCard TEXT,
  Duties TEXT,
  Organ_IID TEXT COLLATE NOCASE,
  OrganType INTEGER DEFAULT 0,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LCustLinkManLog_Organ_IID ON LCustLinkManLog(Organ_IID);

-- Ratings of customers: Leval 0 not rated, 1 AAA ... 5 C.
CREATE TABLE LCustLevalLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Cust_IID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Leval INTEGER DEFAULT 0,
  InfoTxt TEXT,
  TraceDate TEXT,
  LinkMan_IID TEXT COLLATE NOCASE,
  LinkMan_Name TEXT,
  LinkMansTxt TEXT,
  LinkMansXml TEXT,
  LinkMansCnt INTEGER DEFAULT 0,
  bNextTrace INTEGER DEFAULT 0,
  NextTraceDate TEXT
);
CREATE INDEX IX_LCustLevalLog_Cust_IID ON LCustLevalLog(Cust_IID);

-- Every live customer agreement with what was received for its host: from the
-- customer's own funds, for the host price, for the charges, and the dealer's
-- advances to the bank with their repayments. The receivables views read it.
CREATE VIEW R_CustAgreementReceived (VAgreementIID, SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, CustPrice, CustReceivedAmount, HostReceivedAmount, ChargeReceivedAmount, LeasingTotal, LeasingReceivedAmount, PayStyleEx, VrDate) AS
SELECT a.IID, a.SalePlace_IID, a.Host_IID, a.Cust_IID,
  ifnull(a.HostPrice,0), ifnull(a.ChargePrice,0), ifnull(a.X_CustPrice,0),
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND ifnull(m.MoneySource,0)<>1),
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND m.UseFor='主机款'),
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND ifnull(m.UseFor,'')<>'主机款'),
  (SELECT ifnull(moneysum(b.LeasingTotal),0) FROM CHostObject_MortgageBack b WHERE b.Host_IID=a.Host_IID),
  (SELECT ifnull(moneysum(l.Amount),0) FROM V_HostLeasingReceived l WHERE l.Host_IID=a.Host_IID AND l.Status IN (0,1)),
  ifnull(a.PayStyleEx,0), a.VrDate
FROM V_HostCustAgreement a
WHERE a.Status IN (0,1);

-- Receivables of every sold host, cumulative: NextMaturitydate is the first due
-- date of the customer's own part that its receipts do not cover; AgreementPrice
-- and AgreementReceivedAmount are price and charges, and what came in for them.
CREATE VIEW R_HostReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, CustPrice, CustReceivedAmount, HostReceivedAmount, ChargeReceivedAmount, LeasingTotal, LeasingReceivedAmount, PayStyleEx, VrDate, NextMaturitydate, AgreementPrice, AgreementReceivedAmount) AS
SELECT r.SalePlace_IID, r.Host_IID, r.Cust_IID, r.HostPrice, r.ChargePrice, r.CustPrice, r.CustReceivedAmount,
  r.HostReceivedAmount, r.ChargeReceivedAmount, r.LeasingTotal, r.LeasingReceivedAmount, r.PayStyleEx, r.VrDate,
  (SELECT min(p.MaturityDate) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=r.VAgreementIID AND round(p.MaturityPrice-r.CustReceivedAmount,4)>0),
  round(r.HostPrice+r.ChargePrice,4), round(r.HostReceivedAmount+r.ChargeReceivedAmount,4)
FROM R_CustAgreementReceived r;

-- Receivables of the hosts sold on credit that still have money open: the
-- amounts due by the end of last month and of this month (running totals of the
-- agreement's periods) and this month's receipts from the customer, from the
-- bank (MoneySource 1) and of the advances.
CREATE VIEW R_CreditReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT r.SalePlace_IID, r.Host_IID, r.Cust_IID, r.HostPrice, r.ChargePrice, r.HostReceivedAmount, r.ChargeReceivedAmount,
  r.CustPrice, r.CustReceivedAmount,
  (SELECT min(p.MaturityDate) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=r.VAgreementIID AND round(p.MaturityPrice-r.CustReceivedAmount,4)>0),
  (SELECT ifnull(max(p.MaturityPrice),0) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=r.VAgreementIID AND p.MaturityDate<strftime('%Y-%m-01 00:00:00.000','now','localtime')),
  (SELECT ifnull(max(p.MaturityPrice),0) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=r.VAgreementIID AND p.MaturityDate<strftime('%Y-%m-%d 00:00:00.000','now','localtime','start of month','+1 month')),
  r.LeasingTotal, r.LeasingReceivedAmount, r.PayStyleEx,
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=r.Host_IID AND m.Status IN (0,1) AND ifnull(m.MoneySource,0)<>1 AND m.VrDate>=strftime('%Y-%m-01 00:00:00.000','now','localtime') AND m.VrDate<strftime('%Y-%m-%d 00:00:00.000','now','localtime','start of month','+1 month')),
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=r.Host_IID AND m.Status IN (0,1) AND m.MoneySource=1 AND m.VrDate>=strftime('%Y-%m-01 00:00:00.000','now','localtime') AND m.VrDate<strftime('%Y-%m-%d 00:00:00.000','now','localtime','start of month','+1 month')),
  (SELECT ifnull(moneysum(l.Amount),0) FROM V_HostLeasingReceived l WHERE l.Host_IID=r.Host_IID AND l.Status IN (0,1) AND l.VrDate>=strftime('%Y-%m-01 00:00:00.000','now','localtime') AND l.VrDate<strftime('%Y-%m-%d 00:00:00.000','now','localtime','start of month','+1 month')),
  r.VrDate
FROM R_CustAgreementReceived r
WHERE r.PayStyleEx<>0
  AND (round(r.HostPrice+r.ChargePrice-r.HostReceivedAmount-r.ChargeReceivedAmount,4)<>0
       OR round(r.LeasingTotal-r.LeasingReceivedAmount,4)<>0);

-- What the dealer owes the providers, per live provider agreement: the agreed
-- amounts, the signed price adjustments (by price type) and the payments (by
-- purpose); AllPrice is all that is owed, PayAble what is still open.
CREATE VIEW R_HostPayAble (SN, Provider_IID, Host_IID, AllPrice, HostPrice, Freight, Earnestmoney, ExtPrice, HostPriceXML, PayAmount, PayAble, PayAmount_HostPrice, PayAmount_Freight, PayAmount_Earnestmoney, ExtPrice_HostPrice, ExtPrice_Freight, ExtPrice_Earnestmoney, PayStyleEx, VrDate) AS
WITH P AS (
  SELECT a.SN, a.Provider_IID, a.Host_IID, ifnull(a.HostPrice,0) AS HostPrice, ifnull(a.Freight,0) AS Freight,
    ifnull(a.Earnestmoney,0) AS Earnestmoney, a.HostPriceXML, ifnull(a.PayStyleEx,0) AS PayStyleEx, a.VrDate,
    (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1)) AS PayAmount,
    (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND m.UseFor='主机款') AS PayAmount_HostPrice,
    (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND m.UseFor='运费') AS PayAmount_Freight,
    (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND m.UseFor='保证金') AS PayAmount_Earnestmoney,
    (SELECT ifnull(moneysum(e.Amount*(CAST(e.Direction AS INTEGER)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=a.Host_IID AND e.Status IN (0,1)) AS ExtPrice,
    (SELECT ifnull(moneysum(e.Amount*(CAST(e.Direction AS INTEGER)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=a.Host_IID AND e.Status IN (0,1) AND e.PriceType=0) AS ExtPrice_HostPrice,
    (SELECT ifnull(moneysum(e.Amount*(CAST(e.Direction AS INTEGER)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=a.Host_IID AND e.Status IN (0,1) AND e.PriceType=1) AS ExtPrice_Freight,
    (SELECT ifnull(moneysum(e.Amount*(CAST(e.Direction AS INTEGER)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=a.Host_IID AND e.Status IN (0,1) AND e.PriceType=2) AS ExtPrice_Earnestmoney
  FROM V_HostProviderAgreement a
  WHERE a.Status IN (0,1))
SELECT SN, Provider_IID, Host_IID, round(HostPrice+Freight+Earnestmoney+ExtPrice,4), HostPrice, Freight, Earnestmoney, ExtPrice,
  HostPriceXML, PayAmount, round(HostPrice+Freight+Earnestmoney+ExtPrice-PayAmount,4), PayAmount_HostPrice, PayAmount_Freight,
  PayAmount_Earnestmoney, ExtPrice_HostPrice, ExtPrice_Freight, ExtPrice_Earnestmoney, PayStyleEx, VrDate
FROM P;

-- The payables still open, with this month's payments and adjustments.
CREATE VIEW R_CreditPayAble (SN, Provider_IID, Host_IID, AllPrice, HostPrice, Freight, Earnestmoney, ExtPrice, HostPriceXML, PayAmount, PayAble, PayAmount_HostPrice, PayAmount_Freight, PayAmount_Earnestmoney, ExtPrice_HostPrice, ExtPrice_Freight, ExtPrice_Earnestmoney, PayStyleEx, VrDate, ThisMonthPayedAmount, ThisMonthExtPriceAmount) AS
SELECT h.SN, h.Provider_IID, h.Host_IID, h.AllPrice, h.HostPrice, h.Freight, h.Earnestmoney, h.ExtPrice, h.HostPriceXML,
  h.PayAmount, h.PayAble, h.PayAmount_HostPrice, h.PayAmount_Freight, h.PayAmount_Earnestmoney, h.ExtPrice_HostPrice,
  h.ExtPrice_Freight, h.ExtPrice_Earnestmoney, h.PayStyleEx, h.VrDate,
  (SELECT ifnull(moneysum(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=h.Host_IID AND m.Status IN (0,1) AND m.VrDate>=strftime('%Y-%m-01 00:00:00.000','now','localtime') AND m.VrDate<strftime('%Y-%m-%d 00:00:00.000','now','localtime','start of month','+1 month')),
  (SELECT ifnull(moneysum(e.Amount*(CAST(e.Direction AS INTEGER)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=h.Host_IID AND e.Status IN (0,1) AND e.VrDate>=strftime('%Y-%m-01 00:00:00.000','now','localtime') AND e.VrDate<strftime('%Y-%m-%d 00:00:00.000','now','localtime','start of month','+1 month'))
FROM R_HostPayAble h
WHERE h.PayAble<>0;

-- One row per host delivered to a customer: the purchase side from its provider
-- agreement (P_), the sales side from its customer agreement (C_) and the money
-- its host fund vouchers paid out.
CREATE VIEW R_HostProfit (Host_IID, SaleStyle, ToCust_VrDate, Provider_IID, SalePlace_IID, Cust_IID, P_HostPrice, P_Freight, P_Earnestmoney, P_HostPriceXML, P_ExtPrice, P_PayAmount, C_HostPrice, C_ChargePrice, C_CustPrice, C_CustReceivedAmount, C_ReceivedAmount, JournalAccountPayed, HadCustAgreement, HadProviderAgreement) AS
SELECT t.Host_IID, t.SaleStyle, t.VrDate, ifnull(p.Provider_IID, h.Provider_IID), t.SalePlace_IID, t.Cust_IID,
  ifnull(p.HostPrice,0), ifnull(p.Freight,0), ifnull(p.Earnestmoney,0), p.HostPriceXML, ifnull(p.ExtPrice,0), ifnull(p.PayAmount,0),
  ifnull(c.HostPrice,0), ifnull(c.ChargePrice,0), ifnull(c.CustPrice,0), ifnull(c.CustReceivedAmount,0),
  ifnull(round(c.HostReceivedAmount+c.ChargeReceivedAmount,4),0),
  (SELECT ifnull(moneysum(j.Amount),0) FROM V_HostJournalAccount j WHERE j.Host_IID=t.Host_IID AND j.Status>=0 AND j.Direction=0),
  CASE WHEN c.Host_IID IS NULL THEN 0 ELSE 1 END, CASE WHEN p.Host_IID IS NULL THEN 0 ELSE 1 END
FROM V_HostToCust t
LEFT JOIN CHostObject h ON h.IID=t.Host_IID
LEFT JOIN R_HostPayAble p ON p.Host_IID=t.Host_IID
LEFT JOIN R_CustAgreementReceived c ON c.Host_IID=t.Host_IID
WHERE t.Status IN (0,1);

-- Receivables by sale place: what is open of the agreements and of the
-- advances, and the number of hosts with money open.
CREATE VIEW R_Chart_HostReceiveAble_BySalePlace (SalePlace_IID, ReceiveAble, HostCnt, ReceiveAbleDesc) AS
SELECT SalePlace_IID, ifnull(moneysum(AgreementOpen+LeasingOpen),0), count(*),
  '合同应收 ' || printf('%.2f', ifnull(moneysum(AgreementOpen),0)) || ' 垫款应收 ' || printf('%.2f', ifnull(moneysum(LeasingOpen),0))
FROM (SELECT SalePlace_IID, round(AgreementPrice-AgreementReceivedAmount,4) AS AgreementOpen,
        round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen
      FROM R_HostReceiveAble) r
WHERE AgreementOpen<>0 OR LeasingOpen<>0
GROUP BY SalePlace_IID;

-- Receivables by what they are for: the host price, the charges and the
-- advances, each with the number of hosts.
CREATE VIEW R_CatalogReceiveAbleAmount (CatalogName, ReceiveAbleAmount, ReceiveAbleDesc) AS
WITH R AS (SELECT round(HostPrice-HostReceivedAmount,4) AS HostOpen, round(ChargePrice-ChargeReceivedAmount,4) AS ChargeOpen,
    round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen FROM R_HostReceiveAble)
SELECT CatalogName, ReceiveAbleAmount, ReceiveAbleDesc
FROM (
  SELECT '主机款' AS CatalogName, ifnull(moneysum(HostOpen),0) AS ReceiveAbleAmount, count(*) || '台' AS ReceiveAbleDesc FROM R WHERE HostOpen<>0
  UNION ALL SELECT '费用' AS CatalogName, ifnull(moneysum(ChargeOpen),0) AS ReceiveAbleAmount, count(*) || '台' AS ReceiveAbleDesc FROM R WHERE ChargeOpen<>0
  UNION ALL SELECT '垫款' AS CatalogName, ifnull(moneysum(LeasingOpen),0) AS ReceiveAbleAmount, count(*) || '台' AS ReceiveAbleDesc FROM R WHERE LeasingOpen<>0) c
WHERE ReceiveAbleAmount<>0;

-- Receivables on credit by who owes them: the financed part the bank has not
-- paid out, the customer's own part by how long it is overdue (counted in whole
-- months from the first due date it does not cover), and the advances.
CREATE VIEW R_MoneySourceReceiveAbleAmount (CatalogIID, CatalogName, ReceiveAbleAmount, ReceiveAbleDesc) AS
WITH C AS (
  SELECT round(HostPrice+ChargePrice-CustPrice-(HostReceivedAmount+ChargeReceivedAmount-CustReceivedAmount),4) AS FinancedOpen,
    round(CustPrice-CustReceivedAmount,4) AS CustOpen, round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen,
    CASE WHEN round(CustPrice-CustReceivedAmount,4)<=0 OR NextMaturitydate IS NULL OR date(NextMaturitydate)>=date('now','localtime') THEN 0
      WHEN date('now','localtime')<min(date(NextMaturitydate,'start of month','+1 months','+' || (CAST(strftime('%d',NextMaturitydate) AS INTEGER) - 1) || ' days'), date(NextMaturitydate,'start of month','+2 months','-1 day')) THEN 1
      WHEN date('now','localtime')<min(date(NextMaturitydate,'start of month','+6 months','+' || (CAST(strftime('%d',NextMaturitydate) AS INTEGER) - 1) || ' days'), date(NextMaturitydate,'start of month','+7 months','-1 day')) THEN 2
      WHEN date('now','localtime')<min(date(NextMaturitydate,'start of month','+12 months','+' || (CAST(strftime('%d',NextMaturitydate) AS INTEGER) - 1) || ' days'), date(NextMaturitydate,'start of month','+13 months','-1 day')) THEN 3
      WHEN date('now','localtime')<min(date(NextMaturitydate,'start of month','+24 months','+' || (CAST(strftime('%d',NextMaturitydate) AS INTEGER) - 1) || ' days'), date(NextMaturitydate,'start of month','+25 months','-1 day')) THEN 4 ELSE 5 END AS Age
  FROM R_CreditReceiveAble),
A(Age, CatalogIID, CatalogName) AS (VALUES (0,'{68245468-C436-4EFE-9E90-3C1F7B58F2A8}','期内'), (1,'{D656DB3D-8803-4543-9689-5FE68ABA2285}','1月内'), (2,'{C77B3F9A-4F9F-44E8-BB0B-40C6E6CBFFBF}','6月内'), (3,'{29B3C744-1A7F-4463-ABD4-CEA1A07323CF}','6-12月'), (4,'{4E32486D-3F88-40CA-A243-49280634254E}','1-2年'), (5,'{CD89D883-8A63-40C9-9FF3-DB9DB4E9BA74}','2年以上'))
SELECT CatalogIID, CatalogName, ReceiveAbleAmount, ReceiveAbleDesc
FROM (
  SELECT '{A7A4E131-8438-4CDC-81CF-62BB79B20BBB}' AS CatalogIID, '融资未放款' AS CatalogName, ifnull(moneysum(FinancedOpen),0) AS ReceiveAbleAmount,
    count(*) || '台' AS ReceiveAbleDesc FROM C WHERE FinancedOpen<>0
  UNION ALL
  SELECT A.CatalogIID, '客户应收' || A.CatalogName, ifnull(moneysum(C.CustOpen),0), count(C.CustOpen) || '台'
    FROM A LEFT JOIN C ON C.Age=A.Age AND C.CustOpen<>0 GROUP BY A.Age, A.CatalogIID, A.CatalogName
  UNION ALL
  SELECT '{F4099C55-35BC-4753-8D26-3AEF1EA09CC6}', '垫款应收', ifnull(moneysum(LeasingOpen),0), count(*) || '台' FROM C WHERE LeasingOpen<>0) s
WHERE ReceiveAbleAmount<>0;

-- Hosts in stock (Status 0) by their holder.
CREATE VIEW R_Chart_HostStorage_ByOrgan (Organ_IID, OrganType, StorageCnt, StorageDesc) AS
SELECT Organ_IID, ifnull(OrganType,0), count(*), '库存 ' || count(*) || '台'
FROM CHostObject
WHERE Status=0
GROUP BY Organ_IID, OrganType;

-- Deliveries to customers by year and sale style. On SQL Server the table
-- function Fn_YearHostToCustCnt_BySaleStyle(Y) answers the rows of one year.
CREATE VIEW R_YearHostToCustCnt_BySaleStyle (SaleStyle, Y, YearValue) AS
SELECT ifnull(SaleStyle,''), CAST(substr(VrDate,1,4) AS INTEGER), count(*)
FROM V_HostToCust
WHERE Status IN (0,1) AND VrDate IS NOT NULL
GROUP BY ifnull(SaleStyle,''), CAST(substr(VrDate,1,4) AS INTEGER);

-- Deliveries to customers by year and the customer's trade. On SQL Server the table
-- function Fn_YearHostToCustCnt_ByTrade(Y) answers the rows of one year.
CREATE VIEW R_YearHostToCustCnt_ByTrade (WhatTrade, Y, YearValue) AS
SELECT ifnull(WhatTrade,''), CAST(substr(VrDate,1,4) AS INTEGER), count(*)
FROM V_HostToCust
WHERE Status IN (0,1) AND VrDate IS NOT NULL
GROUP BY ifnull(WhatTrade,''), CAST(substr(VrDate,1,4) AS INTEGER);
