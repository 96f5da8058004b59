-- A register folder's rename and move stamp its ModifiedTime, so that a
-- copy read before another user's change writes nothing over it.
-- Conventions as in 01_framework.sql.
IF OBJECT_ID(N'TR_E_Folder_Modified', N'TR') IS NOT NULL
  DROP TRIGGER TR_E_Folder_Modified;
GO
CREATE TRIGGER TR_E_Folder_Modified ON E_Folder AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF UPDATE(FolderName) OR UPDATE(PathIID)
    UPDATE f SET ModifiedTime = getdate()
    FROM E_Folder f
    JOIN inserted i ON i.IID = f.IID
    JOIN deleted d ON d.IID = i.IID
    WHERE i.ModifiedTime = d.ModifiedTime OR (i.ModifiedTime IS NULL AND d.ModifiedTime IS NULL);
END;
GO
IF OBJECT_ID(N'TR_ERefOrgan_Folder_Modified', N'TR') IS NOT NULL
  DROP TRIGGER TR_ERefOrgan_Folder_Modified;
GO
CREATE TRIGGER TR_ERefOrgan_Folder_Modified ON ERefOrgan_Folder AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF UPDATE(FolderName) OR UPDATE(PathIID)
    UPDATE f SET ModifiedTime = getdate()
    FROM ERefOrgan_Folder f
    JOIN inserted i ON i.IID = f.IID
    JOIN deleted d ON d.IID = i.IID
    WHERE i.ModifiedTime = d.ModifiedTime OR (i.ModifiedTime IS NULL AND d.ModifiedTime IS NULL);
END;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'46');
GO
