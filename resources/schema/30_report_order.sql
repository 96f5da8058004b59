-- Orders the report lists ask for, given by indexes (conventions as in
-- 04_documents.sql).
--
-- The mortgage receivables lists come by sale place, then bank: this index
-- gives that order, so their first rows come without summing and sorting
-- every advance first.
CREATE INDEX IF NOT EXISTS IX_CHostObject_MortgageBack_PlaceBank ON CHostObject_MortgageBack(SalePlace_IID, Bank_IID);

-- The charge lists read the agreements newest first (date, then entry time):
-- books made before the date index held the entry time get it again.
DROP INDEX IF EXISTS IX_V_HostChargeAgreement_VrDate;
CREATE INDEX IX_V_HostChargeAgreement_VrDate ON V_HostChargeAgreement(VrDate, EstablishTime);
