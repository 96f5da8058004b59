-- Host check plans of a SQL Server account book keep the same rules as in
-- an SQLite book (resources/schema/26_crm_checks.sql). Conventions as in
-- 01_framework.sql.
--
-- A check entry carries the host's running hours. The plan keeps the hours
-- of its newest check (the program reads them and never writes them), and a
-- check whose hours do not exceed them is refused, also when the user's copy
-- of the plan is older than another user's check. The trigger acts on whole
-- statements here, so a statement that writes two checks of one plan is
-- refused (their order is not known).
DROP TRIGGER IF EXISTS TR_LHostCheckTraceLog_Hours;
GO
CREATE TRIGGER TR_LHostCheckTraceLog_Hours ON LHostCheckTraceLog AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT VIID FROM inserted WHERE bHostCheck = 1 GROUP BY VIID HAVING COUNT(*) > 1)
    THROW 50126, N'一条语句只能写入同一点检计划的一条点检记录。', 1;
  IF EXISTS (SELECT 1 FROM inserted i JOIN V_CRMHostCheck p ON p.IID = i.VIID
             WHERE i.bHostCheck = 1 AND i.UseHours <= ISNULL(p.LastUseHours, 0))
    THROW 50127, N'使用小时过小。', 1;
  UPDATE p SET LastUseHours = i.UseHours
  FROM V_CRMHostCheck p JOIN inserted i ON i.VIID = p.IID
  WHERE i.bHostCheck = 1;
END;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'26');
GO
