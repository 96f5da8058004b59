-- The approval queues of the three request kinds (conventions as in
-- 04_documents.sql): per kind the requests waiting for their flow
-- (R_ToSetFlow…), those in their flow (R_OnHanding…) and the approved ones
-- still to be carried out (R_AgreeNeed…), each with the kind's columns in its
-- field-list order. Live requests only (Status>=0); a new request row is
-- posted (Status defaults to 0, see the tables in 04_documents.sql). A flow's
-- state is the StepIID of its CFlow row: approved, rejected and returned
-- flows are finished.

-- Req_HostToCust: requests without a flow.
DROP VIEW IF EXISTS R_ToSetFlowHostToCustRequest;
CREATE VIEW R_ToSetFlowHostToCustRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, SalePlace_IID, Host_model_IID, Host_quantity, Host_IID, Cust_IID, Cust_Type, Cust_Name, Cust_Address, Cust_Phone, Cust_LinkMan, IDCard, WhatTrade, EmployeeName, HostPrice, PayStyleEx, PayStyle, InitialPayment, Financing_Channel, WayofSecurity, BankName, InstalMentNum, LeasingYear, OtherDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.SalePlace_IID, r.Host_model_IID, r.Host_quantity, r.Host_IID, r.Cust_IID, r.Cust_Type, r.Cust_Name, r.Cust_Address, r.Cust_Phone, r.Cust_LinkMan, r.IDCard, r.WhatTrade, r.EmployeeName, r.HostPrice, r.PayStyleEx, r.PayStyle, r.InitialPayment, r.Financing_Channel, r.WayofSecurity, r.BankName, r.InstalMentNum, r.LeasingYear, r.OtherDesc
FROM Req_HostToCust r
WHERE r.Status>=0
  AND NOT EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID);

-- Req_HostToCust: requests whose flow is not finished.
DROP VIEW IF EXISTS R_OnHandingHostToCustRequest;
CREATE VIEW R_OnHandingHostToCustRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, SalePlace_IID, Host_model_IID, Host_quantity, Host_IID, Cust_IID, Cust_Type, Cust_Name, Cust_Address, Cust_Phone, Cust_LinkMan, IDCard, WhatTrade, EmployeeName, HostPrice, PayStyleEx, PayStyle, InitialPayment, Financing_Channel, WayofSecurity, BankName, InstalMentNum, LeasingYear, OtherDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.SalePlace_IID, r.Host_model_IID, r.Host_quantity, r.Host_IID, r.Cust_IID, r.Cust_Type, r.Cust_Name, r.Cust_Address, r.Cust_Phone, r.Cust_LinkMan, r.IDCard, r.WhatTrade, r.EmployeeName, r.HostPrice, r.PayStyleEx, r.PayStyle, r.InitialPayment, r.Financing_Channel, r.WayofSecurity, r.BankName, r.InstalMentNum, r.LeasingYear, r.OtherDesc
FROM Req_HostToCust r
WHERE r.Status>=0
  AND EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID
               AND (f.StepIID IS NULL OR f.StepIID NOT IN ('{DA6FC26D-1343-4D98-992E-28CF1BD54165}', '{C40C55B8-B801-4DE4-8018-031F2EF51AA0}', '{CBDF613E-EC5B-48D4-BB6E-C978346096F5}')));

-- Req_HostToCust: approved requests that still have a document to build: no live delivery
-- note built from them, or no live customer agreement of their host.
DROP VIEW IF EXISTS R_AgreeNeedHostToCustRequest;
CREATE VIEW R_AgreeNeedHostToCustRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, SalePlace_IID, Host_model_IID, Host_quantity, Host_IID, Cust_IID, Cust_Type, Cust_Name, Cust_Address, Cust_Phone, Cust_LinkMan, IDCard, WhatTrade, EmployeeName, HostPrice, PayStyleEx, PayStyle, InitialPayment, Financing_Channel, WayofSecurity, BankName, InstalMentNum, LeasingYear, OtherDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.SalePlace_IID, r.Host_model_IID, r.Host_quantity, r.Host_IID, r.Cust_IID, r.Cust_Type, r.Cust_Name, r.Cust_Address, r.Cust_Phone, r.Cust_LinkMan, r.IDCard, r.WhatTrade, r.EmployeeName, r.HostPrice, r.PayStyleEx, r.PayStyle, r.InitialPayment, r.Financing_Channel, r.WayofSecurity, r.BankName, r.InstalMentNum, r.LeasingYear, r.OtherDesc
FROM Req_HostToCust r
WHERE r.Status>=0
  AND EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID AND f.StepIID='{DA6FC26D-1343-4D98-992E-28CF1BD54165}')
  AND NOT (EXISTS (SELECT 1 FROM V_HostToCust n WHERE n.VSourceIID=r.IID AND n.Status>=0)
       AND EXISTS (SELECT 1 FROM V_HostCustAgreement a WHERE a.Host_IID=r.Host_IID AND a.Status>=0));

-- Req_Comm: requests without a flow.
DROP VIEW IF EXISTS R_ToSetFlowCommRequest;
CREATE VIEW R_ToSetFlowCommRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, AttachmentCnt, SalePlace_IID, Catalog, Employee_IID, EmployeeName, ReqTitle, ReqDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.AttachmentCnt, r.SalePlace_IID, r.Catalog, r.Employee_IID, r.EmployeeName, r.ReqTitle, r.ReqDesc
FROM Req_Comm r
WHERE r.Status>=0
  AND NOT EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID);

-- Req_Comm: requests whose flow is not finished.
DROP VIEW IF EXISTS R_OnHandingCommRequest;
CREATE VIEW R_OnHandingCommRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, AttachmentCnt, SalePlace_IID, Catalog, Employee_IID, EmployeeName, ReqTitle, ReqDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.AttachmentCnt, r.SalePlace_IID, r.Catalog, r.Employee_IID, r.EmployeeName, r.ReqTitle, r.ReqDesc
FROM Req_Comm r
WHERE r.Status>=0
  AND EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID
               AND (f.StepIID IS NULL OR f.StepIID NOT IN ('{DA6FC26D-1343-4D98-992E-28CF1BD54165}', '{C40C55B8-B801-4DE4-8018-031F2EF51AA0}', '{CBDF613E-EC5B-48D4-BB6E-C978346096F5}')));

-- Req_Comm: approved requests from which no fee request was made yet.
DROP VIEW IF EXISTS R_AgreeNeedCommRequest;
CREATE VIEW R_AgreeNeedCommRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, AttachmentCnt, SalePlace_IID, Catalog, Employee_IID, EmployeeName, ReqTitle, ReqDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.AttachmentCnt, r.SalePlace_IID, r.Catalog, r.Employee_IID, r.EmployeeName, r.ReqTitle, r.ReqDesc
FROM Req_Comm r
WHERE r.Status>=0
  AND EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID AND f.StepIID='{DA6FC26D-1343-4D98-992E-28CF1BD54165}')
  AND NOT EXISTS (SELECT 1 FROM RWorkFlowLog w WHERE w.VSourceIID=r.IID);

-- Req_Fees: requests without a flow.
DROP VIEW IF EXISTS R_ToSetFlowFeesRequest;
CREATE VIEW R_ToSetFlowFeesRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, AttachmentCnt, SalePlace_IID, Catalog, FeeSetXML, FeeSetSummary, FeeAmount, FeeCount, FeeLineCnt, EmployeeName, Employee_IID, FeeDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.AttachmentCnt, r.SalePlace_IID, r.Catalog, r.FeeSetXML, r.FeeSetSummary, r.FeeAmount, r.FeeCount, r.FeeLineCnt, r.EmployeeName, r.Employee_IID, r.FeeDesc
FROM Req_Fees r
WHERE r.Status>=0
  AND NOT EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID);

-- Req_Fees: requests whose flow is not finished.
DROP VIEW IF EXISTS R_OnHandingFeesRequest;
CREATE VIEW R_OnHandingFeesRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, AttachmentCnt, SalePlace_IID, Catalog, FeeSetXML, FeeSetSummary, FeeAmount, FeeCount, FeeLineCnt, EmployeeName, Employee_IID, FeeDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.AttachmentCnt, r.SalePlace_IID, r.Catalog, r.FeeSetXML, r.FeeSetSummary, r.FeeAmount, r.FeeCount, r.FeeLineCnt, r.EmployeeName, r.Employee_IID, r.FeeDesc
FROM Req_Fees r
WHERE r.Status>=0
  AND EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID
               AND (f.StepIID IS NULL OR f.StepIID NOT IN ('{DA6FC26D-1343-4D98-992E-28CF1BD54165}', '{C40C55B8-B801-4DE4-8018-031F2EF51AA0}', '{CBDF613E-EC5B-48D4-BB6E-C978346096F5}')));

-- Req_Fees: approved requests not paid out yet.
DROP VIEW IF EXISTS R_AgreeNeedFeesRequest;
CREATE VIEW R_AgreeNeedFeesRequest (IID, Status, Comments, SN, VrDate, EstablishTime, ModifiedTime, AttachmentCnt, SalePlace_IID, Catalog, FeeSetXML, FeeSetSummary, FeeAmount, FeeCount, FeeLineCnt, EmployeeName, Employee_IID, FeeDesc) AS
SELECT r.IID, r.Status, r.Comments, r.SN, r.VrDate, r.EstablishTime, r.ModifiedTime, r.AttachmentCnt, r.SalePlace_IID, r.Catalog, r.FeeSetXML, r.FeeSetSummary, r.FeeAmount, r.FeeCount, r.FeeLineCnt, r.EmployeeName, r.Employee_IID, r.FeeDesc
FROM Req_Fees r
WHERE r.Status>=0
  AND EXISTS (SELECT 1 FROM CFlow f WHERE f.VIID=r.IID AND f.StepIID='{DA6FC26D-1343-4D98-992E-28CF1BD54165}')
  AND NOT EXISTS (SELECT 1 FROM RWorkFlowLog w WHERE w.VSourceIID=r.IID);

