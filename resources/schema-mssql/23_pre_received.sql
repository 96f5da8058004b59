-- Pre-received money and the documents split from it: each of them names the
-- pre-received money in VPreReceiveIID, and the card of the pre-received
-- money counts and sums them by that column. Conventions as in 01_framework.sql.
CREATE INDEX IX_V_HostJournalAccount_VPreReceiveIID ON V_HostJournalAccount(VPreReceiveIID);
CREATE INDEX IX_V_CommJournalAccount_VPreReceiveIID ON V_CommJournalAccount(VPreReceiveIID);
CREATE INDEX IX_V_PreReceived_RemainAmount ON V_PreReceived(RemainAmount);
CREATE INDEX IX_V_CommJournalAccount_VrDate ON V_CommJournalAccount(VrDate);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'23');
GO
