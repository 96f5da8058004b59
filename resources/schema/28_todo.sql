-- The home page's to-do and to-check lists of an SQLite book (conventions as
-- in 04_documents.sql). A live document has Status 0 or 1; where a host has
-- several live documents of a kind, the newest (VrDate, then IID) counts.
--
-- The to-do views answer host rows in the sixteen columns of CHostObject;
-- their Organ_IID is the sale place the user's sale-place range is tested
-- against (the sale place of the document the missing one follows), except
-- in the two invoice-received views, which keep the host's holder. The
-- customer view answers the nineteen columns of ECust.

DROP VIEW IF EXISTS R_Todo_NoCustAgreementHostELement;
DROP VIEW IF EXISTS R_Todo_NoChargeAgreementHostElement;
DROP VIEW IF EXISTS R_Todo_HasMortageAgreementButNoReceiveMoney;
DROP VIEW IF EXISTS R_Todo_NoMortgageHostElement;
DROP VIEW IF EXISTS R_Todo_NoProviderAgreementHostELement;
DROP VIEW IF EXISTS R_Todo_NoToCustHostELement;
DROP VIEW IF EXISTS R_ToDo_HostMoveStorage;
DROP VIEW IF EXISTS R_Todo_NoInVocieOutHostELement;
DROP VIEW IF EXISTS R_Todo_NoInVocieReceivedHostELement;
DROP VIEW IF EXISTS R_Todo_NoFreightInvoiceHostElement;
DROP VIEW IF EXISTS R_ToDo_CRMRelationship;
DROP VIEW IF EXISTS R_ToCheck_LeasingNotEqualLoaned;
DROP VIEW IF EXISTS R_ToCheck_SalePlaceOrCustNotEqual;
DROP VIEW IF EXISTS R_ToCheck_CustAgreementReceiveMore;
DROP VIEW IF EXISTS R_ToDo_LiveCustAgreement;

-- The newest live customer agreement of each host (a helper of the views below).
CREATE VIEW R_ToDo_LiveCustAgreement (IID, VrDate, Host_IID, SalePlace_IID, Cust_IID, HostPrice, ChargePrice, PayStyleEx, PayStyle, X_CustPrice) AS
SELECT a.IID, a.VrDate, a.Host_IID, a.SalePlace_IID, a.Cust_IID, ifnull(a.HostPrice,0), ifnull(a.ChargePrice,0),
  ifnull(a.PayStyleEx,0), ifnull(a.PayStyle,0), ifnull(a.X_CustPrice,0)
FROM V_HostCustAgreement a
WHERE a.Status IN (0,1)
  AND NOT EXISTS (SELECT 1 FROM V_HostCustAgreement n WHERE n.Host_IID=a.Host_IID AND n.Status IN (0,1)
    AND (n.VrDate>a.VrDate OR (n.VrDate=a.VrDate AND n.IID>a.IID)));

-- Delivered hosts without a live customer agreement.
CREATE VIEW R_Todo_NoCustAgreementHostELement (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, t.SalePlace_IID, 101, h.Location
FROM CHostObject h
JOIN V_HostToCust t ON t.Host_IID=h.IID AND t.Status IN (0,1)
WHERE NOT EXISTS (SELECT 1 FROM V_HostCustAgreement x WHERE x.Host_IID=h.IID AND x.Status IN (0,1));

-- Hosts whose customer agreement has charges that the live charge agreements
-- do not detail to the cent (none yet, or one of another total).
CREATE VIEW R_Todo_NoChargeAgreementHostElement (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, a.SalePlace_IID, 101, h.Location
FROM CHostObject h
JOIN R_ToDo_LiveCustAgreement a ON a.Host_IID=h.IID
WHERE round(a.ChargePrice,4)<>0
  AND round(a.ChargePrice-(SELECT ifnull(moneysum(x.ChargeAmount),0) FROM V_HostChargeAgreement x
    WHERE x.Host_IID=h.IID AND x.Status IN (0,1)),4)<>0;

-- Hosts under a live financing agreement for which no money of the bank's
-- loan (MoneySource 1) came in.
CREATE VIEW R_Todo_HasMortageAgreementButNoReceiveMoney (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, m.SalePlace_IID, 101, h.Location
FROM CHostObject h
JOIN V_HostMortgageAgreement m ON m.Host_IID=h.IID AND m.Status IN (0,1)
WHERE NOT EXISTS (SELECT 1 FROM V_HostMortgageAgreement n WHERE n.Host_IID=m.Host_IID AND n.Status IN (0,1)
    AND (n.VrDate>m.VrDate OR (n.VrDate=m.VrDate AND n.IID>m.IID)))
  AND NOT EXISTS (SELECT 1 FROM V_HostReceiveMoney x WHERE x.Host_IID=h.IID AND x.Status IN (0,1) AND x.MoneySource=1);

-- Hosts sold on a financed pay style without a live financing agreement.
CREATE VIEW R_Todo_NoMortgageHostElement (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, a.SalePlace_IID, 101, h.Location
FROM CHostObject h
JOIN R_ToDo_LiveCustAgreement a ON a.Host_IID=h.IID
WHERE (a.PayStyleEx IN (1,2,4,5) OR (a.PayStyleEx=3 AND a.PayStyle=1))
  AND NOT EXISTS (SELECT 1 FROM V_HostMortgageAgreement x WHERE x.Host_IID=h.IID AND x.Status IN (0,1));

-- Delivered hosts, received into storage, without a live provider agreement.
CREATE VIEW R_Todo_NoProviderAgreementHostELement (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, t.SalePlace_IID, 101, h.Location
FROM CHostObject h
JOIN V_HostToCust t ON t.Host_IID=h.IID AND t.Status IN (0,1)
WHERE EXISTS (SELECT 1 FROM V_HostInStorage r WHERE r.Host_IID=h.IID AND r.Status IN (0,1))
  AND NOT EXISTS (SELECT 1 FROM V_HostProviderAgreement x WHERE x.Host_IID=h.IID AND x.Status IN (0,1));

-- Hosts under a live customer agreement that are not delivered.
CREATE VIEW R_Todo_NoToCustHostELement (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, a.SalePlace_IID, 101, h.Location
FROM CHostObject h
JOIN R_ToDo_LiveCustAgreement a ON a.Host_IID=h.IID
WHERE NOT EXISTS (SELECT 1 FROM V_HostToCust x WHERE x.Host_IID=h.IID AND x.Status IN (0,1));

-- Delivered hosts that stand elsewhere than the sale place that delivered
-- them: a move note brings them there.
CREATE VIEW R_ToDo_HostMoveStorage (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, t.SalePlace_IID, 101, h.Location
FROM CHostObject h
JOIN V_HostToCust t ON t.Host_IID=h.IID AND t.Status IN (0,1)
WHERE t.SalePlace_IID IS NOT NULL
  AND (h.Organ_IID IS NULL OR h.Organ_IID<>t.SalePlace_IID);

-- Hosts under a live customer agreement without a live invoice issued.
CREATE VIEW R_Todo_NoInVocieOutHostELement (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, a.SalePlace_IID, 101, h.Location
FROM CHostObject h
JOIN R_ToDo_LiveCustAgreement a ON a.Host_IID=h.IID
WHERE NOT EXISTS (SELECT 1 FROM V_HostInVocieOut x WHERE x.Host_IID=h.IID AND x.Status IN (0,1));

-- Hosts under a live provider agreement without a live host invoice received.
CREATE VIEW R_Todo_NoInVocieReceivedHostELement (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, h.Organ_IID, h.OrganType, h.Location
FROM CHostObject h
WHERE EXISTS (SELECT 1 FROM V_HostProviderAgreement p WHERE p.Host_IID=h.IID AND p.Status IN (0,1))
  AND NOT EXISTS (SELECT 1 FROM V_HostInVocieReceived x WHERE x.Host_IID=h.IID AND x.Status IN (0,1));

-- Hosts under a live provider agreement with freight and without a live
-- freight invoice received.
CREATE VIEW R_Todo_NoFreightInvoiceHostElement (IID, EstablishTime, ModifiedTime, Comments, Status, Provider_IID, Host_model_IID, Host_serial_number, HostGuaranteSn, Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location) AS
SELECT h.IID, h.EstablishTime, h.ModifiedTime, h.Comments, h.Status, h.Provider_IID, h.Host_model_IID, h.Host_serial_number,
  h.HostGuaranteSn, h.Engine_model_Name, h.Engine_serial_number, h.Disposition, h.CompleteDate, h.Organ_IID, h.OrganType, h.Location
FROM CHostObject h
WHERE EXISTS (SELECT 1 FROM V_HostProviderAgreement p WHERE p.Host_IID=h.IID AND p.Status IN (0,1) AND round(ifnull(p.Freight,0),4)<>0)
  AND NOT EXISTS (SELECT 1 FROM V_FreightInVocieReceived x WHERE x.Host_IID=h.IID AND x.Status IN (0,1));

-- Active customers without a relationship plan (a plan counts from Status 0 up).
CREATE VIEW R_ToDo_CRMRelationship (IID, PathIID, Status, Comments, EstablishTime, ModifiedTime, Internal, Frequency, SerialCode, Cust_Type, CustomerName, Spokesman_Name, Address, Phone, ZIP, Fax, Email, IDCard, HomePage) AS
SELECT c.IID, c.PathIID, c.Status, c.Comments, c.EstablishTime, c.ModifiedTime, c.Internal, c.Frequency, c.SerialCode,
  c.Cust_Type, c.CustomerName, c.Spokesman_Name, c.Address, c.Phone, c.ZIP, c.Fax, c.Email, c.IDCard, c.HomePage
FROM ECust c
WHERE c.Status=0
  AND NOT EXISTS (SELECT 1 FROM V_CRMRelationship r WHERE r.Cust_IID=c.IID AND r.Status>=0);

-- Financed sales whose financed amount (price and charges less the
-- customer's own part) differs from the loan of the live financing agreement.
CREATE VIEW R_ToCheck_LeasingNotEqualLoaned (SalePlace_IID, Cust_IID, Host_IID, LeasingAmount, LoanAmount, PayStyleEx, PayStyle, ChargePrice, VrDate) AS
SELECT a.SalePlace_IID, a.Cust_IID, a.Host_IID, round(a.HostPrice+a.ChargePrice-a.X_CustPrice,4), round(ifnull(m.LoanAmount,0),4),
  a.PayStyleEx, a.PayStyle, round(a.ChargePrice,4), m.VrDate
FROM R_ToDo_LiveCustAgreement a
JOIN V_HostMortgageAgreement m ON m.Host_IID=a.Host_IID AND m.Status IN (0,1)
WHERE NOT EXISTS (SELECT 1 FROM V_HostMortgageAgreement n WHERE n.Host_IID=m.Host_IID AND n.Status IN (0,1)
    AND (n.VrDate>m.VrDate OR (n.VrDate=m.VrDate AND n.IID>m.IID)))
  AND round(a.HostPrice+a.ChargePrice-a.X_CustPrice-ifnull(m.LoanAmount,0),4)<>0;

-- Hosts whose charge agreement, delivery note or financing agreement names
-- another sale place or customer than the customer agreement (the _Base
-- columns); a document the host lacks is NULL.
CREATE VIEW R_ToCheck_SalePlaceOrCustNotEqual (Host_IID, SalePlace_IID_Base, SalePlace_IID_HostCustAgreement, SalePlace_IID_HostChargeAgreement, SalePlace_IID_HostToCust, SalePlace_IID_HostMortgageAgreement, Cust_IID_Base, Cust_IID_HostCustAgreement, Cust_IID_HostChargeAgreement, Cust_IID_HostToCust, Cust_IID_HostMortgageAgreement, VrDate) AS
SELECT s.Host_IID, s.SalePlace_IID_Base, s.SalePlace_IID_HostCustAgreement, s.SalePlace_IID_HostChargeAgreement, s.SalePlace_IID_HostToCust,
  s.SalePlace_IID_HostMortgageAgreement, s.Cust_IID_Base, s.Cust_IID_HostCustAgreement, s.Cust_IID_HostChargeAgreement, s.Cust_IID_HostToCust,
  s.Cust_IID_HostMortgageAgreement, s.VrDate
FROM (SELECT a.Host_IID, a.SalePlace_IID AS SalePlace_IID_Base, a.SalePlace_IID AS SalePlace_IID_HostCustAgreement,
    c.SalePlace_IID AS SalePlace_IID_HostChargeAgreement, t.SalePlace_IID AS SalePlace_IID_HostToCust,
    m.SalePlace_IID AS SalePlace_IID_HostMortgageAgreement, a.Cust_IID AS Cust_IID_Base, a.Cust_IID AS Cust_IID_HostCustAgreement,
    c.Cust_IID AS Cust_IID_HostChargeAgreement, t.Cust_IID AS Cust_IID_HostToCust, m.Cust_IID AS Cust_IID_HostMortgageAgreement, a.VrDate
  FROM R_ToDo_LiveCustAgreement a
  LEFT JOIN V_HostChargeAgreement c ON c.Host_IID=a.Host_IID AND c.Status IN (0,1)
    AND NOT EXISTS (SELECT 1 FROM V_HostChargeAgreement n WHERE n.Host_IID=c.Host_IID AND n.Status IN (0,1)
      AND (n.VrDate>c.VrDate OR (n.VrDate=c.VrDate AND n.IID>c.IID)))
  LEFT JOIN V_HostToCust t ON t.Host_IID=a.Host_IID AND t.Status IN (0,1)
  LEFT JOIN V_HostMortgageAgreement m ON m.Host_IID=a.Host_IID AND m.Status IN (0,1)
    AND NOT EXISTS (SELECT 1 FROM V_HostMortgageAgreement n WHERE n.Host_IID=m.Host_IID AND n.Status IN (0,1)
      AND (n.VrDate>m.VrDate OR (n.VrDate=m.VrDate AND n.IID>m.IID)))) s
WHERE (s.SalePlace_IID_HostChargeAgreement IS NOT NULL AND s.SalePlace_IID_HostChargeAgreement<>s.SalePlace_IID_Base)
   OR (s.SalePlace_IID_HostToCust IS NOT NULL AND s.SalePlace_IID_HostToCust<>s.SalePlace_IID_Base)
   OR (s.SalePlace_IID_HostMortgageAgreement IS NOT NULL AND s.SalePlace_IID_HostMortgageAgreement<>s.SalePlace_IID_Base)
   OR (s.Cust_IID_HostChargeAgreement IS NOT NULL AND s.Cust_IID_HostChargeAgreement<>s.Cust_IID_Base)
   OR (s.Cust_IID_HostToCust IS NOT NULL AND s.Cust_IID_HostToCust<>s.Cust_IID_Base)
   OR (s.Cust_IID_HostMortgageAgreement IS NOT NULL AND s.Cust_IID_HostMortgageAgreement<>s.Cust_IID_Base);

-- Live customer agreements on which more came in than was due: for the host
-- price or for the charges.
CREATE VIEW R_ToCheck_CustAgreementReceiveMore (SalePlace_IID, Cust_IID, Host_IID, HostPrice, ChargePrice, X_CustPrice, ReceivedAmount, ChargeReceivedAmount, HostReceivedAmount, CustReceivedAmount) AS
SELECT r.SalePlace_IID, r.Cust_IID, r.Host_IID, round(r.HostPrice,4), round(r.ChargePrice,4), round(r.CustPrice,4),
  round(r.HostReceivedAmount+r.ChargeReceivedAmount,4), round(r.ChargeReceivedAmount,4), round(r.HostReceivedAmount,4),
  round(r.CustReceivedAmount,4)
FROM R_CustAgreementReceived r
WHERE round(r.HostReceivedAmount-r.HostPrice,4)>0 OR round(r.ChargeReceivedAmount-r.ChargePrice,4)>0;
