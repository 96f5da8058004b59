-- A login name belongs to one user on a SQL Server account book: no two
-- users that may log in or be enabled again (status 0 or -1) share it. The
-- check reads the other rows of the name under update locks, so that of two
-- programs making a user of one name at once only the first gets through.
-- Triggers rather than a unique index, so that a book whose users already
-- share a name is brought up to date all the same: only a row that takes a
-- name (a new user, a name changed, a user given status 0 or -1 again) is
-- refused while another such user has it. The file may meet a book that has
-- it already: its triggers are made again. Conventions as in 01_framework.sql.

DROP TRIGGER IF EXISTS TR_Audit_OneName;
GO
CREATE TRIGGER TR_Audit_OneName ON Audit AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             JOIN Audit t WITH (UPDLOCK, HOLDLOCK) ON t.UserName = i.UserName AND t.IID <> i.IID
             WHERE ISNULL(i.Status, 0) IN (0, -1) AND t.Status IN (0, -1))
    THROW 50339, N'[用户名]不能为重复。', 1;
END;
GO

DROP TRIGGER IF EXISTS TR_Audit_OneNameUpdate;
GO
CREATE TRIGGER TR_Audit_OneNameUpdate ON Audit AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF (UPDATE(UserName) OR UPDATE(Status))
     AND EXISTS (SELECT 1 FROM inserted i
                 LEFT JOIN deleted d ON d.IID = i.IID
                 JOIN Audit t WITH (UPDLOCK, HOLDLOCK) ON t.UserName = i.UserName AND t.IID <> i.IID
                 WHERE ISNULL(i.Status, 0) IN (0, -1) AND t.Status IN (0, -1)
                   AND NOT (ISNULL(d.Status, 0) IN (0, -1) AND d.UserName = i.UserName))
    THROW 50340, N'[用户名]不能为重复。', 1;
END;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'49');
GO
