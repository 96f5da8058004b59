-- Pre-received money and the documents split from it: each of them names the
-- pre-received money in VPreReceiveIID, and the card of the pre-received
-- money counts and sums them by that column.
CREATE INDEX IF NOT EXISTS IX_V_HostJournalAccount_VPreReceiveIID ON V_HostJournalAccount(VPreReceiveIID);
CREATE INDEX IF NOT EXISTS IX_V_CommJournalAccount_VPreReceiveIID ON V_CommJournalAccount(VPreReceiveIID);
CREATE INDEX IF NOT EXISTS IX_V_PreReceived_RemainAmount ON V_PreReceived(RemainAmount);
CREATE INDEX IF NOT EXISTS IX_V_CommJournalAccount_VrDate ON V_CommJournalAccount(VrDate);
