-- The monthly payment a mortgage agreement was made with. A dealer who
-- types the bank's payment and has the rate computed from it ("月利率>>")
-- gets a rate rounded to four decimals of a per mille, which no longer
-- gives that payment back to the fen; the agreement and the host's
-- mortgage-back row keep the payment itself, and the repayment plan lays
-- its periods out on it. 0 (every older row): the rate gives the payment.
ALTER TABLE V_HostMortgageAgreement ADD COLUMN BackAmountPerMonth REAL DEFAULT 0;
ALTER TABLE CHostObject_MortgageBack ADD COLUMN BackAmountPerMonth REAL DEFAULT 0;
