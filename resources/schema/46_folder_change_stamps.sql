-- A register folder's rename and move stamp its ModifiedTime, so that a
-- copy read before another user's change writes nothing over it.
DROP TRIGGER IF EXISTS TR_E_Folder_Modified;
CREATE TRIGGER TR_E_Folder_Modified AFTER UPDATE OF FolderName, PathIID ON E_Folder
FOR EACH ROW WHEN NEW.ModifiedTime IS OLD.ModifiedTime
BEGIN
  UPDATE E_Folder SET ModifiedTime = (strftime('%Y-%m-%d %H:%M:%f','now','localtime')) WHERE IID = NEW.IID;
END;
DROP TRIGGER IF EXISTS TR_ERefOrgan_Folder_Modified;
CREATE TRIGGER TR_ERefOrgan_Folder_Modified AFTER UPDATE OF FolderName, PathIID ON ERefOrgan_Folder
FOR EACH ROW WHEN NEW.ModifiedTime IS OLD.ModifiedTime
BEGIN
  UPDATE ERefOrgan_Folder SET ModifiedTime = (strftime('%Y-%m-%d %H:%M:%f','now','localtime')) WHERE IID = NEW.IID;
END;
