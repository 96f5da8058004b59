-- Business documents, hosts, CRM plans and logs, and the report views of a
-- SQL Server account book. Conventions as in 01_framework.sql.

-- Hosts, one row per machine, written by the receipt into storage. Status 0
-- is in the dealer's storage, 1 moved out of it; Organ_IID and OrganType name
-- the holder (101 own sale place, 102 provider, 103 customer, 104 bank, 105
-- outside unit, 106 business unit, 107 link man).
CREATE TABLE CHostObject (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_CHostObject PRIMARY KEY DEFAULT newid(),
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Comments nvarchar(max) NULL,
  Status int NULL DEFAULT 0,
  Provider_IID uniqueidentifier NULL,
  Host_model_IID uniqueidentifier NULL,
  Host_serial_number nvarchar(200) NULL,
  HostGuaranteSn nvarchar(200) NULL DEFAULT N'',
  Engine_model_Name nvarchar(200) NULL,
  Engine_serial_number nvarchar(200) NULL,
  Disposition nvarchar(max) NULL,
  CompleteDate datetime NULL,
  Organ_IID uniqueidentifier NULL,
  OrganType int NULL DEFAULT 0,
  Location nvarchar(200) NULL,
  VrDate datetime NULL
);
CREATE INDEX IX_CHostObject_Host_model_IID ON CHostObject(Host_model_IID);
CREATE INDEX IX_CHostObject_Host_serial_number ON CHostObject(Host_serial_number);
CREATE INDEX IX_CHostObject_Organ_IID ON CHostObject(Organ_IID);
GO

-- The loan step of a sold host on credit: one row per host.
CREATE TABLE CHostObject_LoanStep (
  Host_IID uniqueidentifier NOT NULL CONSTRAINT PK_CHostObject_LoanStep PRIMARY KEY,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Comments nvarchar(max) NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Bank_IID uniqueidentifier NULL,
  BankName nvarchar(200) NULL,
  SaleStyle nvarchar(200) NULL,
  WorkProcessIID uniqueidentifier NULL,
  WorkProcessVrDate datetime NULL,
  WorkProcessCompleted int NULL DEFAULT 0,
  DocToBankDate datetime NULL,
  BankLoanDate datetime NULL
);
CREATE INDEX IX_CHostObject_LoanStep_Cust_IID ON CHostObject_LoanStep(Cust_IID);
GO

-- The mortgage of a host and what the bank deducted of it: one row per host.
-- LeasingTotal and LeasingCnt count the dealer's advances to the bank.
CREATE TABLE CHostObject_MortgageBack (
  Host_IID uniqueidentifier NOT NULL CONSTRAINT PK_CHostObject_MortgageBack PRIMARY KEY,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Comments nvarchar(max) NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Bank_IID uniqueidentifier NULL,
  LoanAmount money NULL DEFAULT 0,
  LoanMonth int NULL DEFAULT 0,
  LoanMonthRate money NULL DEFAULT 0,
  RepaymentDate datetime NULL,
  RepaymentAccount nvarchar(200) NULL,
  RepaymentMethod int NULL DEFAULT 0,
  BackPeriodIndex int NULL DEFAULT 0,
  BackVrDate datetime NULL,
  BackPrincipayTotal money NULL DEFAULT 0,
  BackInterestTotal money NULL DEFAULT 0,
  BackForfeitTotal money NULL DEFAULT 0,
  LeasingTotal money NULL DEFAULT 0,
  LeasingCnt int NULL DEFAULT 0
);
CREATE INDEX IX_CHostObject_MortgageBack_Cust_IID ON CHostObject_MortgageBack(Cust_IID);
GO

-- Receipts into storage.
CREATE TABLE V_HostInStorage (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostInStorage PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Provider_IID uniqueidentifier NULL,
  Host_model_IID uniqueidentifier NULL,
  Host_serial_number nvarchar(200) NULL,
  Engine_model_Name nvarchar(200) NULL,
  Engine_serial_number nvarchar(200) NULL,
  Host_IID uniqueidentifier NULL,
  completeDate datetime NULL,
  Disposition nvarchar(max) NULL,
  SalePlace_IID uniqueidentifier NULL,
  Location nvarchar(200) NULL
);
CREATE INDEX IX_V_HostInStorage_Host_IID ON V_HostInStorage(Host_IID);
CREATE INDEX IX_V_HostInStorage_VrDate ON V_HostInStorage(VrDate);
GO

-- Moves of hosts between storage places.
CREATE TABLE V_HostMoveStorage (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostMoveStorage PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  MoveStyle int NULL DEFAULT 0,
  MoveReason nvarchar(max) NULL,
  FromLocation nvarchar(200) NULL,
  FromLocIID uniqueidentifier NULL,
  FromLocType int NULL DEFAULT 0,
  ToLocation nvarchar(200) NULL,
  ToLocIID uniqueidentifier NULL,
  ToLocType int NULL DEFAULT 0
);
CREATE INDEX IX_V_HostMoveStorage_Host_IID ON V_HostMoveStorage(Host_IID);
CREATE INDEX IX_V_HostMoveStorage_VrDate ON V_HostMoveStorage(VrDate);
GO

-- Provider agreements: what the dealer owes the provider for a host.
CREATE TABLE V_HostProviderAgreement (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostProviderAgreement PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  Provider_IID uniqueidentifier NULL,
  EmployeeName nvarchar(200) NULL,
  HostPrice money NULL DEFAULT 0,
  Earnestmoney money NULL DEFAULT 0,
  Freight money NULL DEFAULT 0,
  PayStyleEx int NULL DEFAULT 0,
  PayStyle int NULL DEFAULT 0,
  DelayDateNum int NULL DEFAULT 0,
  DelayDateNum2 int NULL DEFAULT 0,
  BeforeDate datetime NULL,
  Instalment_XML nvarchar(max) NULL,
  WareDetail nvarchar(max) NULL,
  Financing_Channel nvarchar(200) NULL,
  FinancingPayment money NULL DEFAULT 0,
  Initial_Instalment_XML nvarchar(max) NULL,
  HostPriceXML nvarchar(max) NULL
);
CREATE INDEX IX_V_HostProviderAgreement_Host_IID ON V_HostProviderAgreement(Host_IID);
CREATE INDEX IX_V_HostProviderAgreement_Provider_IID ON V_HostProviderAgreement(Provider_IID);
CREATE INDEX IX_V_HostProviderAgreement_VrDate ON V_HostProviderAgreement(VrDate);
GO

-- Price adjustments of what the dealer owes for a host: Direction 1 raises,
-- 0 lowers; PriceType 0 host price, 1 freight, 2 earnest money, 3 other costs.
CREATE TABLE V_HostFactorExtPrice (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostFactorExtPrice PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  Amount money NULL DEFAULT 0,
  PriceHeadingIID uniqueidentifier NULL,
  Direction int NULL DEFAULT 0,
  PriceType int NULL DEFAULT 0,
  Summary nvarchar(max) NULL
);
CREATE INDEX IX_V_HostFactorExtPrice_Host_IID ON V_HostFactorExtPrice(Host_IID);
CREATE INDEX IX_V_HostFactorExtPrice_VrDate ON V_HostFactorExtPrice(VrDate);
GO

-- Host invoices received from providers.
CREATE TABLE V_HostInVocieReceived (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostInVocieReceived PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  Provider_IID uniqueidentifier NULL,
  PurePrice money NULL DEFAULT 0,
  Tax money NULL DEFAULT 0,
  Cust_Name nvarchar(200) NULL,
  Cust_Address nvarchar(200) NULL,
  Cust_Phone nvarchar(200) NULL,
  Cust_taxCode nvarchar(200) NULL,
  Cust_Bankofdeposit nvarchar(200) NULL,
  Cust_Acount nvarchar(200) NULL,
  InvoiceType int NULL DEFAULT 0
);
CREATE INDEX IX_V_HostInVocieReceived_Host_IID ON V_HostInVocieReceived(Host_IID);
CREATE INDEX IX_V_HostInVocieReceived_VrDate ON V_HostInVocieReceived(VrDate);
GO

-- Freight invoices received from providers.
CREATE TABLE V_FreightInVocieReceived (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_FreightInVocieReceived PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  Provider_IID uniqueidentifier NULL,
  PurePrice money NULL DEFAULT 0,
  Tax money NULL DEFAULT 0,
  Cust_Name nvarchar(200) NULL,
  Cust_Address nvarchar(200) NULL,
  Cust_Phone nvarchar(200) NULL,
  Cust_taxCode nvarchar(200) NULL,
  Cust_Bankofdeposit nvarchar(200) NULL,
  Cust_Acount nvarchar(200) NULL,
  InvoiceType int NULL DEFAULT 0,
  Amount money NULL DEFAULT 0
);
CREATE INDEX IX_V_FreightInVocieReceived_Host_IID ON V_FreightInVocieReceived(Host_IID);
CREATE INDEX IX_V_FreightInVocieReceived_VrDate ON V_FreightInVocieReceived(VrDate);
GO

-- Payments to providers; UseFor 主机款 (host price), 运费 (freight) or
-- 保证金 (deposit).
CREATE TABLE V_HostPayMoney (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostPayMoney PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  Provider_IID uniqueidentifier NULL,
  Provider_Name nvarchar(200) NULL,
  PayStyle nvarchar(200) NULL,
  Amount money NULL DEFAULT 0,
  BankdraftSN nvarchar(200) NULL,
  UseFor nvarchar(200) NULL,
  PayStyleEx int NULL DEFAULT 0,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  CapitalAccount_IID uniqueidentifier NULL,
  VPrePaidIID uniqueidentifier NULL
);
CREATE INDEX IX_V_HostPayMoney_Host_IID ON V_HostPayMoney(Host_IID);
CREATE INDEX IX_V_HostPayMoney_VPrePaidIID ON V_HostPayMoney(VPrePaidIID);
CREATE INDEX IX_V_HostPayMoney_VrDate ON V_HostPayMoney(VrDate);
GO

-- Prepayments to providers; RemainAmount is what is not yet split into
-- payments.
CREATE TABLE V_Prepaid (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_Prepaid PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Provider_IID uniqueidentifier NULL,
  PayStyle nvarchar(200) NULL,
  TotalAmount money NULL DEFAULT 0,
  RemainAmount money NULL DEFAULT 0,
  BankdraftSN nvarchar(200) NULL,
  UseFor nvarchar(200) NULL,
  Agreement_SN nvarchar(200) NULL,
  PayStyleEx int NULL DEFAULT 0,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  CapitalAccount_IID uniqueidentifier NULL
);
CREATE INDEX IX_V_Prepaid_Provider_IID ON V_Prepaid(Provider_IID);
CREATE INDEX IX_V_Prepaid_VrDate ON V_Prepaid(VrDate);
GO

-- Delivery requests (PayStyle is a code here; LeasingYear a number of years
-- kept as money).
CREATE TABLE Req_HostToCust (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_Req_HostToCust PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  SalePlace_IID uniqueidentifier NULL,
  Host_model_IID uniqueidentifier NULL,
  Host_quantity int NULL DEFAULT 0,
  Host_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Cust_Type int NULL DEFAULT 0,
  Cust_Name nvarchar(200) NULL,
  Cust_Address nvarchar(200) NULL,
  Cust_Phone nvarchar(200) NULL,
  Cust_LinkMan nvarchar(200) NULL,
  IDCard nvarchar(200) NULL,
  WhatTrade nvarchar(200) NULL,
  EmployeeName nvarchar(200) NULL,
  HostPrice money NULL DEFAULT 0,
  PayStyleEx int NULL DEFAULT 0,
  PayStyle int NULL DEFAULT 0,
  InitialPayment money NULL DEFAULT 0,
  Financing_Channel nvarchar(200) NULL,
  WayofSecurity nvarchar(200) NULL,
  BankName nvarchar(200) NULL,
  InstalMentNum int NULL DEFAULT 0,
  LeasingYear money NULL DEFAULT 0,
  OtherDesc nvarchar(max) NULL
);
CREATE INDEX IX_Req_HostToCust_Host_IID ON Req_HostToCust(Host_IID);
CREATE INDEX IX_Req_HostToCust_Cust_IID ON Req_HostToCust(Cust_IID);
CREATE INDEX IX_Req_HostToCust_VrDate ON Req_HostToCust(VrDate);
GO

-- Deliveries of hosts to customers.
CREATE TABLE V_HostToCust (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostToCust PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Cust_Type int NULL DEFAULT 0,
  Cust_Name nvarchar(200) NULL,
  Cust_Address nvarchar(200) NULL,
  Cust_Phone nvarchar(200) NULL,
  Cust_Linkman nvarchar(200) NULL,
  WhatTrade nvarchar(200) NULL,
  SaleStyle nvarchar(200) NULL,
  EmployeeName nvarchar(200) NULL,
  VSourceSN nvarchar(200) NULL,
  VSourceIID uniqueidentifier NULL,
  VSourceTypeIID uniqueidentifier NULL
);
CREATE INDEX IX_V_HostToCust_Host_IID ON V_HostToCust(Host_IID);
CREATE INDEX IX_V_HostToCust_Cust_IID ON V_HostToCust(Cust_IID);
CREATE INDEX IX_V_HostToCust_VrDate ON V_HostToCust(VrDate);
GO

-- Customer agreements. X_CustPrice is the customer's own part (the rest is
-- financed); the period rows of the agreement are in R_CustAgreement_PeriodPrice.
CREATE TABLE V_HostCustAgreement (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostCustAgreement PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  AttachmentCnt int NULL DEFAULT 0,
  Host_IID uniqueidentifier NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  HostPrice money NULL DEFAULT 0,
  ChargePrice money NULL DEFAULT 0,
  EmployeeName nvarchar(200) NULL,
  PayStyleEx int NULL DEFAULT 0,
  PayStyle int NULL DEFAULT 0,
  Financing_Channel nvarchar(200) NULL,
  Bank_IID uniqueidentifier NULL,
  BankName nvarchar(200) NULL,
  BeforeDate datetime NULL,
  Instalment_Xml nvarchar(max) NULL,
  InitialPayDate datetime NULL,
  InitialPayment money NULL DEFAULT 0,
  Initial_Instalment_XML nvarchar(max) NULL,
  OtherDesc nvarchar(max) NULL,
  leaseMonth int NULL DEFAULT 0,
  WayofSecurity nvarchar(200) NULL,
  X_CustPrice money NULL DEFAULT 0
);
CREATE INDEX IX_V_HostCustAgreement_Host_IID ON V_HostCustAgreement(Host_IID);
CREATE INDEX IX_V_HostCustAgreement_Cust_IID ON V_HostCustAgreement(Cust_IID);
CREATE INDEX IX_V_HostCustAgreement_VrDate ON V_HostCustAgreement(VrDate);
GO

-- What falls due in each period of a customer agreement; MaturityPrice is the
-- running total of PeriodPrice.
CREATE TABLE R_CustAgreement_PeriodPrice (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_R_CustAgreement_PeriodPrice PRIMARY KEY DEFAULT newid(),
  VAgreementIID uniqueidentifier NULL,
  SalePlace_IID uniqueidentifier NULL,
  Host_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  PayStyleEx int NULL DEFAULT 0,
  HostPrice money NULL DEFAULT 0,
  ChargePrice money NULL DEFAULT 0,
  PeriodIndex int NULL DEFAULT 0,
  PeriodPrice money NULL DEFAULT 0,
  MaturityPrice money NULL DEFAULT 0,
  MaturityDate datetime NULL
);
CREATE INDEX IX_R_CustAgreement_PeriodPrice_VAgreementIID ON R_CustAgreement_PeriodPrice(VAgreementIID);
CREATE INDEX IX_R_CustAgreement_PeriodPrice_Host_IID ON R_CustAgreement_PeriodPrice(Host_IID);
GO

-- Charge agreements.
CREATE TABLE V_HostChargeAgreement (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostChargeAgreement PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  AttachmentCnt int NULL DEFAULT 0,
  Host_IID uniqueidentifier NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  ChargeXml nvarchar(max) NULL,
  ChargeAmount money NULL DEFAULT 0,
  ChargeLineCnt int NULL DEFAULT 0,
  ChargeSummary nvarchar(max) NULL
);
CREATE INDEX IX_V_HostChargeAgreement_Host_IID ON V_HostChargeAgreement(Host_IID);
-- The charge lists read the agreements newest first (date, then entry time)
-- in the order of this index, with no sort before their first row.
CREATE INDEX IX_V_HostChargeAgreement_VrDate ON V_HostChargeAgreement(VrDate, EstablishTime);
GO

-- Mortgage agreements.
CREATE TABLE V_HostMortgageAgreement (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostMortgageAgreement PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  LoanSN nvarchar(200) NULL,
  Host_IID uniqueidentifier NULL,
  SalePlace_IID uniqueidentifier NULL,
  Bank_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  RepaymentAccount nvarchar(200) NULL,
  RepaymentMethod int NULL DEFAULT 0,
  RepaymentDate datetime NULL,
  HostPrice money NULL DEFAULT 0,
  InitPayMent money NULL DEFAULT 0,
  LoanAmount money NULL DEFAULT 0,
  LoanMonth int NULL DEFAULT 0,
  LoanMonthRate money NULL DEFAULT 0
);
CREATE INDEX IX_V_HostMortgageAgreement_Host_IID ON V_HostMortgageAgreement(Host_IID);
CREATE INDEX IX_V_HostMortgageAgreement_VrDate ON V_HostMortgageAgreement(VrDate);
GO

-- Monthly bank deductions of mortgages.
CREATE TABLE V_HostMortgageReceiveMoney (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostMortgageReceiveMoney PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  MaturityDate datetime NULL,
  PeriodIndex int NULL DEFAULT 0,
  Principay money NULL DEFAULT 0,
  Interest money NULL DEFAULT 0,
  Forfeit money NULL DEFAULT 0,
  Leasing money NULL DEFAULT 0,
  MoneySource int NULL DEFAULT 0,
  LoanMonthRate money NULL DEFAULT 0
);
CREATE INDEX IX_V_HostMortgageReceiveMoney_Host_IID ON V_HostMortgageReceiveMoney(Host_IID);
CREATE INDEX IX_V_HostMortgageReceiveMoney_VrDate ON V_HostMortgageReceiveMoney(VrDate);
GO

-- Money pre-received from customers; RemainAmount is what is not yet split.
CREATE TABLE V_PreReceived (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_PreReceived PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  AttachmentCnt int NULL DEFAULT 0,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  CapitalAccount_IID uniqueidentifier NULL,
  PayStyle nvarchar(200) NULL,
  TotalAmount money NULL DEFAULT 0,
  RemainAmount money NULL DEFAULT 0,
  BankdraftSN nvarchar(200) NULL,
  UseFor nvarchar(200) NULL,
  Agreement_SN nvarchar(200) NULL,
  PayStyleEx int NULL DEFAULT 0,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  MoneySource int NULL DEFAULT 0,
  BankName nvarchar(200) NULL
);
CREATE INDEX IX_V_PreReceived_Cust_IID ON V_PreReceived(Cust_IID);
CREATE INDEX IX_V_PreReceived_VrDate ON V_PreReceived(VrDate);
GO

-- Money received for hosts; UseFor 主机款 (host price) or 费用 (charges);
-- MoneySource 0 the customer's own funds, 1 a loan paid out by a bank.
CREATE TABLE V_HostReceiveMoney (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostReceiveMoney PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Host_IID uniqueidentifier NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Cust_Name nvarchar(200) NULL,
  CapitalAccount_IID uniqueidentifier NULL,
  UseFor nvarchar(200) NULL,
  PayStyle nvarchar(200) NULL,
  Amount money NULL DEFAULT 0,
  BankdraftSN nvarchar(200) NULL,
  PayStyleEx int NULL DEFAULT 0,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  MoneySource int NULL DEFAULT 0,
  BankName nvarchar(200) NULL,
  VPreReceiveIID uniqueidentifier NULL
);
CREATE INDEX IX_V_HostReceiveMoney_Host_IID ON V_HostReceiveMoney(Host_IID);
CREATE INDEX IX_V_HostReceiveMoney_Cust_IID ON V_HostReceiveMoney(Cust_IID);
CREATE INDEX IX_V_HostReceiveMoney_VPreReceiveIID ON V_HostReceiveMoney(VPreReceiveIID);
CREATE INDEX IX_V_HostReceiveMoney_VrDate ON V_HostReceiveMoney(VrDate);
GO

-- Repayments of the dealer's advances to the bank.
CREATE TABLE V_HostLeasingReceived (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostLeasingReceived PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Host_IID uniqueidentifier NULL,
  PayStyle nvarchar(200) NULL,
  PayStyleEx int NULL DEFAULT 0,
  Amount money NULL DEFAULT 0,
  UseFor nvarchar(200) NULL,
  BankdraftSN nvarchar(200) NULL,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  CapitalAccount_IID uniqueidentifier NULL,
  VPreReceiveIID uniqueidentifier NULL
);
CREATE INDEX IX_V_HostLeasingReceived_Host_IID ON V_HostLeasingReceived(Host_IID);
CREATE INDEX IX_V_HostLeasingReceived_VPreReceiveIID ON V_HostLeasingReceived(VPreReceiveIID);
CREATE INDEX IX_V_HostLeasingReceived_VrDate ON V_HostLeasingReceived(VrDate);
GO

-- Invoices issued to customers.
CREATE TABLE V_HostInVocieOut (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostInVocieOut PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  SalePlace_IID uniqueidentifier NULL,
  Host_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  PurePrice money NULL DEFAULT 0,
  Tax money NULL DEFAULT 0,
  Cust_Name nvarchar(200) NULL,
  Cust_Address nvarchar(200) NULL,
  Cust_Phone nvarchar(200) NULL,
  Cust_taxCode nvarchar(200) NULL,
  Cust_Bankofdeposit nvarchar(200) NULL,
  Cust_Acount nvarchar(200) NULL,
  InvoiceType int NULL DEFAULT 0
);
CREATE INDEX IX_V_HostInVocieOut_Host_IID ON V_HostInVocieOut(Host_IID);
CREATE INDEX IX_V_HostInVocieOut_VrDate ON V_HostInVocieOut(VrDate);
GO

-- Host fund vouchers: Direction 1 money in, 0 money out.
CREATE TABLE V_HostJournalAccount (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_HostJournalAccount PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  AttachmentCnt int NULL DEFAULT 0,
  Host_IID uniqueidentifier NULL,
  Organ_IID uniqueidentifier NULL,
  OrganType int NULL DEFAULT 0,
  OrganName nvarchar(200) NULL,
  Summary nvarchar(max) NULL,
  PayStyle nvarchar(200) NULL,
  PayStyleEx int NULL DEFAULT 0,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  BankdraftSN nvarchar(200) NULL,
  Amount money NULL DEFAULT 0,
  AccountHeadIID uniqueidentifier NULL,
  Direction int NULL DEFAULT 0,
  EmployeeName nvarchar(200) NULL,
  Agreement_SN nvarchar(200) NULL,
  CapitalAccount_IID uniqueidentifier NULL,
  VPreReceiveIID uniqueidentifier NULL
);
CREATE INDEX IX_V_HostJournalAccount_Host_IID ON V_HostJournalAccount(Host_IID);
CREATE INDEX IX_V_HostJournalAccount_AccountHeadIID ON V_HostJournalAccount(AccountHeadIID);
CREATE INDEX IX_V_HostJournalAccount_VrDate ON V_HostJournalAccount(VrDate);
GO

-- General fund vouchers: Direction 1 money in, 0 money out. Made only where
-- the registers' schema has not made it already.
IF OBJECT_ID(N'V_CommJournalAccount', N'U') IS NULL
BEGIN
CREATE TABLE V_CommJournalAccount (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_CommJournalAccount PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  AttachmentCnt int NULL DEFAULT 0,
  Organ_IID uniqueidentifier NULL,
  OrganType int NULL DEFAULT 0,
  OrganName nvarchar(200) NULL,
  Summary nvarchar(max) NULL,
  PayStyle nvarchar(200) NULL,
  PayStyleEx int NULL DEFAULT 0,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  BankdraftSN nvarchar(200) NULL,
  Amount money NULL DEFAULT 0,
  AccountHeadIID uniqueidentifier NULL,
  Direction int NULL DEFAULT 0,
  EmployeeName nvarchar(200) NULL,
  Agreement_SN nvarchar(200) NULL,
  CapitalAccount_IID uniqueidentifier NULL,
  VPreReceiveIID uniqueidentifier NULL
);
CREATE INDEX IX_V_CommJournalAccount_AccountHeadIID ON V_CommJournalAccount(AccountHeadIID);
CREATE INDEX IX_V_CommJournalAccount_SN ON V_CommJournalAccount(SN);
END
GO

-- Fee requests.
CREATE TABLE Req_Fees (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_Req_Fees PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  AttachmentCnt int NULL DEFAULT 0,
  SalePlace_IID uniqueidentifier NULL,
  Catalog nvarchar(200) NULL,
  FeeSetXML nvarchar(max) NULL,
  FeeSetSummary nvarchar(max) NULL,
  FeeAmount money NULL DEFAULT 0,
  FeeCount int NULL DEFAULT 0,
  FeeLineCnt int NULL DEFAULT 0,
  EmployeeName nvarchar(200) NULL,
  Employee_IID uniqueidentifier NULL,
  FeeDesc nvarchar(max) NULL
);
CREATE INDEX IX_Req_Fees_VrDate ON Req_Fees(VrDate);
GO

-- General requests.
CREATE TABLE Req_Comm (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_Req_Comm PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  AttachmentCnt int NULL DEFAULT 0,
  SalePlace_IID uniqueidentifier NULL,
  Catalog nvarchar(200) NULL,
  Employee_IID uniqueidentifier NULL,
  EmployeeName nvarchar(200) NULL,
  ReqTitle nvarchar(200) NULL,
  ReqDesc nvarchar(max) NULL
);
CREATE INDEX IX_Req_Comm_VrDate ON Req_Comm(VrDate);
GO

-- Relationship plans, one live plan per customer. TraceStatus 0 followed, 1
-- stopped, 2 done; Leval 0 not rated, 1 AAA ... 5 C.
CREATE TABLE V_CRMRelationship (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_CRMRelationship PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  TraceStatus int NULL DEFAULT 0,
  TraceCnt int NULL DEFAULT 0,
  LastTraceVrDate datetime NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Leval int NULL DEFAULT 0,
  WhatTrade nvarchar(200) NULL,
  Scale nvarchar(200) NULL,
  BusinessDesc nvarchar(max) NULL,
  Business_IID uniqueidentifier NULL,
  Business_Name nvarchar(200) NULL,
  Credit_IID uniqueidentifier NULL,
  Credit_Name nvarchar(200) NULL,
  Service_IID uniqueidentifier NULL,
  Service_Name nvarchar(200) NULL,
  IntentionCnt int NULL DEFAULT 0,
  DebtCnt int NULL DEFAULT 0,
  HostCheckCnt int NULL DEFAULT 0,
  HostCnt int NULL DEFAULT 0
);
CREATE INDEX IX_V_CRMRelationship_Cust_IID ON V_CRMRelationship(Cust_IID);
CREATE INDEX IX_V_CRMRelationship_VrDate ON V_CRMRelationship(VrDate);
GO

-- Intention plans: TraceStatus 0 followed, 1 stopped, 2 a deal.
CREATE TABLE V_CRMIntention (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_CRMIntention PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  TraceStatus int NULL DEFAULT 0,
  TraceCnt int NULL DEFAULT 0,
  LastTraceVrDate datetime NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Cust_LinkMan nvarchar(200) NULL,
  Cust_LinkMan_Phone nvarchar(200) NULL,
  WhatTrade nvarchar(200) NULL,
  InTentionAmount money NULL DEFAULT 0,
  InTentionSource nvarchar(200) NULL,
  InTentionTxt nvarchar(max) NULL,
  Employee_IID uniqueidentifier NULL,
  EmployeeName nvarchar(200) NULL
);
CREATE INDEX IX_V_CRMIntention_Cust_IID ON V_CRMIntention(Cust_IID);
CREATE INDEX IX_V_CRMIntention_VrDate ON V_CRMIntention(VrDate);
GO

-- Debt collection plans: TraceStatus 0 collecting, 1 stopped, 2 collected;
-- CreditRating 0 normal, 1 doubtful, 2 bad debt, 3 stopped.
CREATE TABLE V_CRMDebt (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_CRMDebt PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  TraceStatus int NULL DEFAULT 0,
  TraceCnt int NULL DEFAULT 0,
  LastTraceVrDate datetime NULL,
  SalePlace_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Cust_LinkMan nvarchar(200) NULL,
  Cust_LinkMan_Phone nvarchar(200) NULL,
  WhatTrade nvarchar(200) NULL,
  DebtAmount money NULL DEFAULT 0,
  DebtTxt nvarchar(max) NULL,
  Employee_IID uniqueidentifier NULL,
  EmployeeName nvarchar(200) NULL,
  CreditEmployee_IID uniqueidentifier NULL,
  CreditEmployeeName nvarchar(200) NULL,
  CreditRating int NULL DEFAULT 0
);
CREATE INDEX IX_V_CRMDebt_Cust_IID ON V_CRMDebt(Cust_IID);
CREATE INDEX IX_V_CRMDebt_VrDate ON V_CRMDebt(VrDate);
GO

-- Host check plans: CheckIndex counts the checks done; TraceStatus 0
-- followed, 1 stopped, 2 all checks done.
CREATE TABLE V_CRMHostCheck (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_CRMHostCheck PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  SalePlace_IID uniqueidentifier NULL,
  Host_IID uniqueidentifier NULL,
  Cust_IID uniqueidentifier NULL,
  Cust_Address nvarchar(200) NULL,
  Cust_Linkman nvarchar(200) NULL,
  Cust_LinkMan_Phone nvarchar(200) NULL,
  WhatTrade nvarchar(200) NULL,
  PlanCheckCnt int NULL DEFAULT 0,
  CheckCnt int NULL DEFAULT 0,
  CheckIndex int NULL DEFAULT 0,
  Employee_IID uniqueidentifier NULL,
  EmployeeName nvarchar(200) NULL,
  LastCheckVrDate datetime NULL,
  LastUseAddress nvarchar(200) NULL,
  LastUseHours int NULL DEFAULT 0,
  TraceStatus int NULL DEFAULT 0
);
CREATE INDEX IX_V_CRMHostCheck_Host_IID ON V_CRMHostCheck(Host_IID);
CREATE INDEX IX_V_CRMHostCheck_Cust_IID ON V_CRMHostCheck(Cust_IID);
CREATE INDEX IX_V_CRMHostCheck_VrDate ON V_CRMHostCheck(VrDate);
GO

-- Contacts of intention plans (VIID the plan, VTypeIID its kind).
CREATE TABLE LTraceLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LTraceLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  VTypeIID uniqueidentifier NULL,
  UserName nvarchar(200) NULL,
  UserIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  TraceStatus int NULL DEFAULT 0,
  LinkMan_IID uniqueidentifier NULL,
  LinkMan_Name nvarchar(200) NULL,
  LinkMansTxt nvarchar(max) NULL,
  LinkMansXml nvarchar(max) NULL,
  LinkMansCnt int NULL DEFAULT 0,
  Cust_LinkMansTxt nvarchar(max) NULL,
  ContactDate datetime NULL,
  ContactType nvarchar(200) NULL,
  ContactResult nvarchar(max) NULL,
  bNextTrace int NULL DEFAULT 0,
  NextTraceDate datetime NULL,
  InfoTxt nvarchar(max) NULL
);
CREATE INDEX IX_LTraceLog_VIID ON LTraceLog(VIID);
GO

-- Contacts of debt collection plans: TraceType 0 reminder, 1 repayment by
-- the customer, 2 legal collection, 3 stop.
CREATE TABLE LDebtTraceLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LDebtTraceLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  VTypeIID uniqueidentifier NULL,
  UserName nvarchar(200) NULL,
  UserIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  TraceStatus int NULL DEFAULT 0,
  TraceType int NULL DEFAULT 0,
  Cust_LinkMansTxt nvarchar(max) NULL,
  LinkMan_IID uniqueidentifier NULL,
  LinkMan_Name nvarchar(200) NULL,
  LinkMansTxt nvarchar(max) NULL,
  LinkMansXml nvarchar(max) NULL,
  LinkMansCnt int NULL DEFAULT 0,
  Lawcourt nvarchar(200) NULL,
  Lawyer nvarchar(200) NULL,
  LawFirm nvarchar(200) NULL,
  ContactDate datetime NULL,
  ContactType nvarchar(200) NULL,
  ContactResult nvarchar(max) NULL,
  CreditRating int NULL DEFAULT 0,
  bNextTrace int NULL DEFAULT 0,
  NextTraceDate datetime NULL,
  InfoTxt nvarchar(max) NULL,
  PayStyleEx int NULL DEFAULT 0,
  PayStyle nvarchar(200) NULL,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  Amount money NULL DEFAULT 0,
  MoneySource nvarchar(200) NULL
);
CREATE INDEX IX_LDebtTraceLog_VIID ON LDebtTraceLog(VIID);
GO

-- Contacts of host check plans: CheckIndex the check the contact was (0
-- none); SettleBy 0 maker, 1 customer, 2 the dealer, other values others.
CREATE TABLE LHostCheckTraceLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LHostCheckTraceLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  VTypeIID uniqueidentifier NULL,
  UserName nvarchar(200) NULL,
  UserIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  TraceStatus int NULL DEFAULT 0,
  bHostCheck int NULL DEFAULT 0,
  CheckIndex int NULL DEFAULT 0,
  UseHours int NULL DEFAULT 0,
  UseAddress nvarchar(200) NULL,
  SettleBy int NULL DEFAULT 0,
  LinkMan_IID uniqueidentifier NULL,
  LinkMan_Name nvarchar(200) NULL,
  LinkMansTxt nvarchar(max) NULL,
  LinkMansXml nvarchar(max) NULL,
  LinkMansCnt int NULL DEFAULT 0,
  Cust_LinkMansTxt nvarchar(max) NULL,
  ContactDate datetime NULL,
  ContactType nvarchar(200) NULL,
  ContactResult nvarchar(max) NULL,
  bNextTrace int NULL DEFAULT 0,
  NextTraceDate datetime NULL,
  InfoTxt nvarchar(max) NULL
);
CREATE INDEX IX_LHostCheckTraceLog_VIID ON LHostCheckTraceLog(VIID);
GO

-- Link men of customers as they were entered.
CREATE TABLE LCustLinkManLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LCustLinkManLog PRIMARY KEY DEFAULT newid(),
  Comments nvarchar(max) NULL,
  SN nvarchar(200) NULL,
  LinkName nvarchar(200) NULL,
  Address nvarchar(200) NULL,
  Mobile nvarchar(200) NULL,
  Phone nvarchar(200) NULL,
  QQ nvarchar(200) NULL,
  Email nvarchar(200) NULL,
  ZIP nvarchar(200) NULL,
  IDCard nvarchar(200) NULL,
  Duties nvarchar(200) NULL,
  Organ_IID uniqueidentifier NULL,
  OrganType int NULL DEFAULT 0,
  UserName nvarchar(200) NULL,
  UserIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LCustLinkManLog_Organ_IID ON LCustLinkManLog(Organ_IID);
GO

-- Ratings of customers: Leval 0 not rated, 1 AAA ... 5 C.
CREATE TABLE LCustLevalLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LCustLevalLog PRIMARY KEY DEFAULT newid(),
  Cust_IID uniqueidentifier NULL,
  UserName nvarchar(200) NULL,
  UserIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  Leval int NULL DEFAULT 0,
  InfoTxt nvarchar(max) NULL,
  TraceDate datetime NULL,
  LinkMan_IID uniqueidentifier NULL,
  LinkMan_Name nvarchar(200) NULL,
  LinkMansTxt nvarchar(max) NULL,
  LinkMansXml nvarchar(max) NULL,
  LinkMansCnt int NULL DEFAULT 0,
  bNextTrace int NULL DEFAULT 0,
  NextTraceDate datetime NULL
);
CREATE INDEX IX_LCustLevalLog_Cust_IID ON LCustLevalLog(Cust_IID);
GO

-- Every live customer agreement with what was received for its host: from the
-- customer's own funds, for the host price, for the charges, and the dealer's
-- advances to the bank with their repayments. The receivables views read it.
CREATE VIEW R_CustAgreementReceived (VAgreementIID, SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, CustPrice, CustReceivedAmount, HostReceivedAmount, ChargeReceivedAmount, LeasingTotal, LeasingReceivedAmount, PayStyleEx, VrDate) AS
SELECT a.IID, a.SalePlace_IID, a.Host_IID, a.Cust_IID,
  isnull(a.HostPrice,0), isnull(a.ChargePrice,0), isnull(a.X_CustPrice,0),
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND isnull(m.MoneySource,0)<>1),
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND m.UseFor=N'主机款'),
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND isnull(m.UseFor,N'')<>N'主机款'),
  (SELECT isnull(SUM(b.LeasingTotal),0) FROM CHostObject_MortgageBack b WHERE b.Host_IID=a.Host_IID),
  (SELECT isnull(SUM(l.Amount),0) FROM V_HostLeasingReceived l WHERE l.Host_IID=a.Host_IID AND l.Status IN (0,1)),
  isnull(a.PayStyleEx,0), a.VrDate
FROM V_HostCustAgreement a
WHERE a.Status IN (0,1);
GO

-- Receivables of every sold host, cumulative: NextMaturitydate is the first due
-- date of the customer's own part that its receipts do not cover; AgreementPrice
-- and AgreementReceivedAmount are price and charges, and what came in for them.
CREATE VIEW R_HostReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, CustPrice, CustReceivedAmount, HostReceivedAmount, ChargeReceivedAmount, LeasingTotal, LeasingReceivedAmount, PayStyleEx, VrDate, NextMaturitydate, AgreementPrice, AgreementReceivedAmount) AS
SELECT r.SalePlace_IID, r.Host_IID, r.Cust_IID, r.HostPrice, r.ChargePrice, r.CustPrice, r.CustReceivedAmount,
  r.HostReceivedAmount, r.ChargeReceivedAmount, r.LeasingTotal, r.LeasingReceivedAmount, r.PayStyleEx, r.VrDate,
  (SELECT min(p.MaturityDate) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=r.VAgreementIID AND round(p.MaturityPrice-r.CustReceivedAmount,4)>0),
  round(r.HostPrice+r.ChargePrice,4), round(r.HostReceivedAmount+r.ChargeReceivedAmount,4)
FROM R_CustAgreementReceived r;
GO

-- Receivables of the hosts sold on credit that still have money open: the
-- amounts due by the end of last month and of this month (running totals of the
-- agreement's periods) and this month's receipts from the customer, from the
-- bank (MoneySource 1) and of the advances.
CREATE VIEW R_CreditReceiveAble (SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, CustReceivedAmount, NextMaturitydate, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, PayStyleEx, ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ThisMonthLeasingReceivedAmount, VrDate) AS
SELECT r.SalePlace_IID, r.Host_IID, r.Cust_IID, r.HostPrice, r.ChargePrice, r.HostReceivedAmount, r.ChargeReceivedAmount,
  r.CustPrice, r.CustReceivedAmount,
  (SELECT min(p.MaturityDate) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=r.VAgreementIID AND round(p.MaturityPrice-r.CustReceivedAmount,4)>0),
  (SELECT isnull(max(p.MaturityPrice),0) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=r.VAgreementIID AND p.MaturityDate<DATEADD(month, DATEDIFF(month, 0, getdate()), 0)),
  (SELECT isnull(max(p.MaturityPrice),0) FROM R_CustAgreement_PeriodPrice p WHERE p.VAgreementIID=r.VAgreementIID AND p.MaturityDate<DATEADD(month, DATEDIFF(month, 0, getdate()) + 1, 0)),
  r.LeasingTotal, r.LeasingReceivedAmount, r.PayStyleEx,
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=r.Host_IID AND m.Status IN (0,1) AND isnull(m.MoneySource,0)<>1 AND m.VrDate>=DATEADD(month, DATEDIFF(month, 0, getdate()), 0) AND m.VrDate<DATEADD(month, DATEDIFF(month, 0, getdate()) + 1, 0)),
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostReceiveMoney m WHERE m.Host_IID=r.Host_IID AND m.Status IN (0,1) AND m.MoneySource=1 AND m.VrDate>=DATEADD(month, DATEDIFF(month, 0, getdate()), 0) AND m.VrDate<DATEADD(month, DATEDIFF(month, 0, getdate()) + 1, 0)),
  (SELECT isnull(SUM(l.Amount),0) FROM V_HostLeasingReceived l WHERE l.Host_IID=r.Host_IID AND l.Status IN (0,1) AND l.VrDate>=DATEADD(month, DATEDIFF(month, 0, getdate()), 0) AND l.VrDate<DATEADD(month, DATEDIFF(month, 0, getdate()) + 1, 0)),
  r.VrDate
FROM R_CustAgreementReceived r
WHERE r.PayStyleEx<>0
  AND (round(r.HostPrice+r.ChargePrice-r.HostReceivedAmount-r.ChargeReceivedAmount,4)<>0
       OR round(r.LeasingTotal-r.LeasingReceivedAmount,4)<>0);
GO

-- What the dealer owes the providers, per live provider agreement: the agreed
-- amounts, the signed price adjustments (by price type) and the payments (by
-- purpose); AllPrice is all that is owed, PayAble what is still open.
CREATE VIEW R_HostPayAble (SN, Provider_IID, Host_IID, AllPrice, HostPrice, Freight, Earnestmoney, ExtPrice, HostPriceXML, PayAmount, PayAble, PayAmount_HostPrice, PayAmount_Freight, PayAmount_Earnestmoney, ExtPrice_HostPrice, ExtPrice_Freight, ExtPrice_Earnestmoney, PayStyleEx, VrDate) AS
WITH P AS (
  SELECT a.SN, a.Provider_IID, a.Host_IID, isnull(a.HostPrice,0) AS HostPrice, isnull(a.Freight,0) AS Freight,
    isnull(a.Earnestmoney,0) AS Earnestmoney, a.HostPriceXML, isnull(a.PayStyleEx,0) AS PayStyleEx, a.VrDate,
    (SELECT isnull(SUM(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1)) AS PayAmount,
    (SELECT isnull(SUM(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND m.UseFor=N'主机款') AS PayAmount_HostPrice,
    (SELECT isnull(SUM(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND m.UseFor=N'运费') AS PayAmount_Freight,
    (SELECT isnull(SUM(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=a.Host_IID AND m.Status IN (0,1) AND m.UseFor=N'保证金') AS PayAmount_Earnestmoney,
    (SELECT isnull(SUM(e.Amount*(CAST(e.Direction AS Int)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=a.Host_IID AND e.Status IN (0,1)) AS ExtPrice,
    (SELECT isnull(SUM(e.Amount*(CAST(e.Direction AS Int)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=a.Host_IID AND e.Status IN (0,1) AND e.PriceType=0) AS ExtPrice_HostPrice,
    (SELECT isnull(SUM(e.Amount*(CAST(e.Direction AS Int)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=a.Host_IID AND e.Status IN (0,1) AND e.PriceType=1) AS ExtPrice_Freight,
    (SELECT isnull(SUM(e.Amount*(CAST(e.Direction AS Int)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=a.Host_IID AND e.Status IN (0,1) AND e.PriceType=2) AS ExtPrice_Earnestmoney
  FROM V_HostProviderAgreement a
  WHERE a.Status IN (0,1))
SELECT SN, Provider_IID, Host_IID, round(HostPrice+Freight+Earnestmoney+ExtPrice,4), HostPrice, Freight, Earnestmoney, ExtPrice,
  HostPriceXML, PayAmount, round(HostPrice+Freight+Earnestmoney+ExtPrice-PayAmount,4), PayAmount_HostPrice, PayAmount_Freight,
  PayAmount_Earnestmoney, ExtPrice_HostPrice, ExtPrice_Freight, ExtPrice_Earnestmoney, PayStyleEx, VrDate
FROM P;
GO

-- The payables still open, with this month's payments and adjustments.
CREATE VIEW R_CreditPayAble (SN, Provider_IID, Host_IID, AllPrice, HostPrice, Freight, Earnestmoney, ExtPrice, HostPriceXML, PayAmount, PayAble, PayAmount_HostPrice, PayAmount_Freight, PayAmount_Earnestmoney, ExtPrice_HostPrice, ExtPrice_Freight, ExtPrice_Earnestmoney, PayStyleEx, VrDate, ThisMonthPayedAmount, ThisMonthExtPriceAmount) AS
SELECT h.SN, h.Provider_IID, h.Host_IID, h.AllPrice, h.HostPrice, h.Freight, h.Earnestmoney, h.ExtPrice, h.HostPriceXML,
  h.PayAmount, h.PayAble, h.PayAmount_HostPrice, h.PayAmount_Freight, h.PayAmount_Earnestmoney, h.ExtPrice_HostPrice,
  h.ExtPrice_Freight, h.ExtPrice_Earnestmoney, h.PayStyleEx, h.VrDate,
  (SELECT isnull(SUM(m.Amount),0) FROM V_HostPayMoney m WHERE m.Host_IID=h.Host_IID AND m.Status IN (0,1) AND m.VrDate>=DATEADD(month, DATEDIFF(month, 0, getdate()), 0) AND m.VrDate<DATEADD(month, DATEDIFF(month, 0, getdate()) + 1, 0)),
  (SELECT isnull(SUM(e.Amount*(CAST(e.Direction AS Int)*2-1)),0) FROM V_HostFactorExtPrice e WHERE e.Host_IID=h.Host_IID AND e.Status IN (0,1) AND e.VrDate>=DATEADD(month, DATEDIFF(month, 0, getdate()), 0) AND e.VrDate<DATEADD(month, DATEDIFF(month, 0, getdate()) + 1, 0))
FROM R_HostPayAble h
WHERE h.PayAble<>0;
GO

-- One row per host delivered to a customer: the purchase side from its provider
-- agreement (P_), the sales side from its customer agreement (C_) and the money
-- its host fund vouchers paid out.
CREATE VIEW R_HostProfit (Host_IID, SaleStyle, ToCust_VrDate, Provider_IID, SalePlace_IID, Cust_IID, P_HostPrice, P_Freight, P_Earnestmoney, P_HostPriceXML, P_ExtPrice, P_PayAmount, C_HostPrice, C_ChargePrice, C_CustPrice, C_CustReceivedAmount, C_ReceivedAmount, JournalAccountPayed, HadCustAgreement, HadProviderAgreement) AS
SELECT t.Host_IID, t.SaleStyle, t.VrDate, isnull(p.Provider_IID, h.Provider_IID), t.SalePlace_IID, t.Cust_IID,
  isnull(p.HostPrice,0), isnull(p.Freight,0), isnull(p.Earnestmoney,0), p.HostPriceXML, isnull(p.ExtPrice,0), isnull(p.PayAmount,0),
  isnull(c.HostPrice,0), isnull(c.ChargePrice,0), isnull(c.CustPrice,0), isnull(c.CustReceivedAmount,0),
  isnull(round(c.HostReceivedAmount+c.ChargeReceivedAmount,4),0),
  (SELECT isnull(SUM(j.Amount),0) FROM V_HostJournalAccount j WHERE j.Host_IID=t.Host_IID AND j.Status>=0 AND j.Direction=0),
  CASE WHEN c.Host_IID IS NULL THEN 0 ELSE 1 END, CASE WHEN p.Host_IID IS NULL THEN 0 ELSE 1 END
FROM V_HostToCust t
LEFT JOIN CHostObject h ON h.IID=t.Host_IID
LEFT JOIN R_HostPayAble p ON p.Host_IID=t.Host_IID
LEFT JOIN R_CustAgreementReceived c ON c.Host_IID=t.Host_IID
WHERE t.Status IN (0,1);
GO

-- Receivables by sale place: what is open of the agreements and of the
-- advances, and the number of hosts with money open.
CREATE VIEW R_Chart_HostReceiveAble_BySalePlace (SalePlace_IID, ReceiveAble, HostCnt, ReceiveAbleDesc) AS
SELECT SalePlace_IID, isnull(SUM(AgreementOpen+LeasingOpen),0), count(*),
  N'合同应收 ' + CONVERT(nvarchar(40), CAST(isnull(SUM(AgreementOpen),0) AS money)) + N' 垫款应收 ' + CONVERT(nvarchar(40), CAST(isnull(SUM(LeasingOpen),0) AS money))
FROM (SELECT SalePlace_IID, round(AgreementPrice-AgreementReceivedAmount,4) AS AgreementOpen,
        round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen
      FROM R_HostReceiveAble) r
WHERE AgreementOpen<>0 OR LeasingOpen<>0
GROUP BY SalePlace_IID;
GO

-- Receivables by what they are for: the host price, the charges and the
-- advances, each with the number of hosts.
CREATE VIEW R_CatalogReceiveAbleAmount (CatalogName, ReceiveAbleAmount, ReceiveAbleDesc) AS
WITH R AS (SELECT round(HostPrice-HostReceivedAmount,4) AS HostOpen, round(ChargePrice-ChargeReceivedAmount,4) AS ChargeOpen,
    round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen FROM R_HostReceiveAble)
SELECT CatalogName, ReceiveAbleAmount, ReceiveAbleDesc
FROM (
  SELECT N'主机款' AS CatalogName, isnull(SUM(HostOpen),0) AS ReceiveAbleAmount, CAST(count(*) AS nvarchar(20)) + N'台' AS ReceiveAbleDesc FROM R WHERE HostOpen<>0
  UNION ALL SELECT N'费用' AS CatalogName, isnull(SUM(ChargeOpen),0) AS ReceiveAbleAmount, CAST(count(*) AS nvarchar(20)) + N'台' AS ReceiveAbleDesc FROM R WHERE ChargeOpen<>0
  UNION ALL SELECT N'垫款' AS CatalogName, isnull(SUM(LeasingOpen),0) AS ReceiveAbleAmount, CAST(count(*) AS nvarchar(20)) + N'台' AS ReceiveAbleDesc FROM R WHERE LeasingOpen<>0) c
WHERE ReceiveAbleAmount<>0;
GO

-- Receivables on credit by who owes them: the financed part the bank has not
-- paid out, the customer's own part by how long it is overdue (counted in whole
-- months from the first due date it does not cover), and the advances.
CREATE VIEW R_MoneySourceReceiveAbleAmount (CatalogIID, CatalogName, ReceiveAbleAmount, ReceiveAbleDesc) AS
WITH C AS (
  SELECT round(HostPrice+ChargePrice-CustPrice-(HostReceivedAmount+ChargeReceivedAmount-CustReceivedAmount),4) AS FinancedOpen,
    round(CustPrice-CustReceivedAmount,4) AS CustOpen, round(LeasingTotal-LeasingReceivedAmount,4) AS LeasingOpen,
    CASE WHEN round(CustPrice-CustReceivedAmount,4)<=0 OR NextMaturitydate IS NULL OR CAST(NextMaturitydate AS date)>=CAST(getdate() AS date) THEN 0
      WHEN CAST(getdate() AS date)<DATEADD(month,1,CAST(NextMaturitydate AS date)) THEN 1
      WHEN CAST(getdate() AS date)<DATEADD(month,6,CAST(NextMaturitydate AS date)) THEN 2
      WHEN CAST(getdate() AS date)<DATEADD(month,12,CAST(NextMaturitydate AS date)) THEN 3
      WHEN CAST(getdate() AS date)<DATEADD(month,24,CAST(NextMaturitydate AS date)) THEN 4 ELSE 5 END AS Age
  FROM R_CreditReceiveAble),
A AS (SELECT Age, CatalogIID, CatalogName FROM (VALUES (0,CAST('{68245468-C436-4EFE-9E90-3C1F7B58F2A8}' AS uniqueidentifier),N'期内'), (1,CAST('{D656DB3D-8803-4543-9689-5FE68ABA2285}' AS uniqueidentifier),N'1月内'), (2,CAST('{C77B3F9A-4F9F-44E8-BB0B-40C6E6CBFFBF}' AS uniqueidentifier),N'6月内'), (3,CAST('{29B3C744-1A7F-4463-ABD4-CEA1A07323CF}' AS uniqueidentifier),N'6-12月'), (4,CAST('{4E32486D-3F88-40CA-A243-49280634254E}' AS uniqueidentifier),N'1-2年'), (5,CAST('{CD89D883-8A63-40C9-9FF3-DB9DB4E9BA74}' AS uniqueidentifier),N'2年以上')) AS v(Age, CatalogIID, CatalogName))
SELECT CatalogIID, CatalogName, ReceiveAbleAmount, ReceiveAbleDesc
FROM (
  SELECT CAST('{A7A4E131-8438-4CDC-81CF-62BB79B20BBB}' AS uniqueidentifier) AS CatalogIID, N'融资未放款' AS CatalogName, isnull(SUM(FinancedOpen),0) AS ReceiveAbleAmount,
    CAST(count(*) AS nvarchar(20)) + N'台' AS ReceiveAbleDesc FROM C WHERE FinancedOpen<>0
  UNION ALL
  SELECT A.CatalogIID, N'客户应收' + A.CatalogName, isnull(SUM(C.CustOpen),0), CAST(count(C.CustOpen) AS nvarchar(20)) + N'台'
    FROM A LEFT JOIN C ON C.Age=A.Age AND C.CustOpen<>0 GROUP BY A.Age, A.CatalogIID, A.CatalogName
  UNION ALL
  SELECT CAST('{F4099C55-35BC-4753-8D26-3AEF1EA09CC6}' AS uniqueidentifier), N'垫款应收', isnull(SUM(LeasingOpen),0), CAST(count(*) AS nvarchar(20)) + N'台' FROM C WHERE LeasingOpen<>0) s
WHERE ReceiveAbleAmount<>0;
GO

-- Hosts in stock (Status 0) by their holder.
CREATE VIEW R_Chart_HostStorage_ByOrgan (Organ_IID, OrganType, StorageCnt, StorageDesc) AS
SELECT Organ_IID, isnull(OrganType,0), count(*), N'库存 ' + CAST(count(*) AS nvarchar(20)) + N'台'
FROM CHostObject
WHERE Status=0
GROUP BY Organ_IID, OrganType;
GO

-- Deliveries to customers by year and sale style. On SQL Server the table
-- function Fn_YearHostToCustCnt_BySaleStyle(Y) answers the rows of one year.
CREATE VIEW R_YearHostToCustCnt_BySaleStyle (SaleStyle, Y, YearValue) AS
SELECT isnull(SaleStyle,N''), YEAR(VrDate), count(*)
FROM V_HostToCust
WHERE Status IN (0,1) AND VrDate IS NOT NULL
GROUP BY isnull(SaleStyle,N''), YEAR(VrDate);
GO

-- Deliveries to customers by year and the customer's trade. On SQL Server the table
-- function Fn_YearHostToCustCnt_ByTrade(Y) answers the rows of one year.
CREATE VIEW R_YearHostToCustCnt_ByTrade (WhatTrade, Y, YearValue) AS
SELECT isnull(WhatTrade,N''), YEAR(VrDate), count(*)
FROM V_HostToCust
WHERE Status IN (0,1) AND VrDate IS NOT NULL
GROUP BY isnull(WhatTrade,N''), YEAR(VrDate);
GO

-- The deliveries of year @Y.
CREATE FUNCTION Fn_YearHostToCustCnt_BySaleStyle (@Y int) RETURNS TABLE AS
RETURN (SELECT SaleStyle, Y, YearValue FROM R_YearHostToCustCnt_BySaleStyle WHERE Y=@Y);
GO

-- The deliveries of year @Y.
CREATE FUNCTION Fn_YearHostToCustCnt_ByTrade (@Y int) RETURNS TABLE AS
RETURN (SELECT WhatTrade, Y, YearValue FROM R_YearHostToCustCnt_ByTrade WHERE Y=@Y);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'4');
GO
