-- The CRM lists of a SQL Server account book (conventions as in
-- 01_framework.sql). The view is dropped first, so that the file runs again
-- over a book that has it.
DROP VIEW IF EXISTS R_NoAgreementCRMRelationship;
GO

-- Relationship plans (Status>=0) of customers that have no live customer
-- agreement: the 26 columns of V_CRMRelationship in their order.
CREATE VIEW R_NoAgreementCRMRelationship AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.TraceStatus, r.TraceCnt,
  r.LastTraceVrDate, r.SalePlace_IID, r.Cust_IID, r.Leval, r.WhatTrade, r.Scale, r.BusinessDesc, r.Business_IID,
  r.Business_Name, r.Credit_IID, r.Credit_Name, r.Service_IID, r.Service_Name, r.IntentionCnt, r.DebtCnt,
  r.HostCheckCnt, r.HostCnt
FROM V_CRMRelationship r
WHERE r.Status>=0
  AND NOT EXISTS (SELECT 1 FROM V_HostCustAgreement a WHERE a.Cust_IID=r.Cust_IID AND a.Status>=0);
GO
