-- The CRM lists of a SQL Server account book (conventions as in
-- 01_framework.sql). The view is dropped first, so that the file runs again
-- over a book that has it.
DROP VIEW IF EXISTS R_NoAgreementCRMRelationship;
GO

-- Relationship plans (Status>=0) of customers that have no live customer
-- agreement: the 26 columns of V_CRMRelationship in their order.
CREATE VIEW R_NoAgreementCRMRelationship (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, TraceStatus, TraceCnt, LastTraceVrDate, SalePlace_IID, Cust_IID, Leval, WhatTrade, Scale, BusinessDesc, Business_IID, Business_Name, Credit_IID, Credit_Name, Service_IID, Service_Name, IntentionCnt, DebtCnt, HostCheckCnt, HostCnt) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.TraceStatus, r.TraceCnt,
  r.LastTraceVrDate, r.SalePlace_IID, r.Cust_IID, r.Leval, r.WhatTrade, r.Scale, r.BusinessDesc, r.Business_IID,
  r.Business_Name, r.Credit_IID, r.Credit_Name, r.Service_IID, r.Service_Name, r.IntentionCnt, r.DebtCnt,
  r.HostCheckCnt, r.HostCnt
FROM V_CRMRelationship r
WHERE r.Status>=0
  AND NOT EXISTS (SELECT 1 FROM V_HostCustAgreement a WHERE a.Cust_IID=r.Cust_IID AND a.Status>=0);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'25');
GO
