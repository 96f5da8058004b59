-- The CRM lists of an SQLite book (conventions as in 04_documents.sql).

-- Relationship plans (Status>=0) of customers that have no live customer
-- agreement: the 26 columns of V_CRMRelationship in their order.
DROP VIEW IF EXISTS R_NoAgreementCRMRelationship;
CREATE VIEW R_NoAgreementCRMRelationship (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, TraceStatus, TraceCnt, LastTraceVrDate, SalePlace_IID, Cust_IID, Leval, WhatTrade, Scale, BusinessDesc, Business_IID, Business_Name, Credit_IID, Credit_Name, Service_IID, Service_Name, IntentionCnt, DebtCnt, HostCheckCnt, HostCnt) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.TraceStatus, r.TraceCnt,
  r.LastTraceVrDate, r.SalePlace_IID, r.Cust_IID, r.Leval, r.WhatTrade, r.Scale, r.BusinessDesc, r.Business_IID,
  r.Business_Name, r.Credit_IID, r.Credit_Name, r.Service_IID, r.Service_Name, r.IntentionCnt, r.DebtCnt,
  r.HostCheckCnt, r.HostCnt
FROM V_CRMRelationship r
WHERE r.Status>=0
  AND NOT EXISTS (SELECT 1 FROM V_HostCustAgreement a WHERE a.Cust_IID=r.Cust_IID AND a.Status>=0);
