-- Orders the report lists ask for, given by indexes (conventions as in
-- 04_documents.sql).
--
-- The mortgage receivables lists come by sale place, then bank: this index
-- gives that order, so their first rows come without summing and sorting
-- every advance first.
CREATE INDEX IF NOT EXISTS IX_CHostObject_MortgageBack_PlaceBank ON CHostObject_MortgageBack(SalePlace_IID, Bank_IID);
