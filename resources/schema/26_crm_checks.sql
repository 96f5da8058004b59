-- Host check plans of an SQLite book keep the same rules as on SQL Server
-- (resources/schema-mssql/26_crm_checks.sql).
--
-- A check entry carries the host's running hours. The plan keeps the hours
-- of its newest check (the program reads them and never writes them), and a
-- check whose hours do not exceed them is refused, also when the user's copy
-- of the plan is older than another user's check.
DROP TRIGGER IF EXISTS TR_LHostCheckTraceLog_Hours;
CREATE TRIGGER TR_LHostCheckTraceLog_Hours AFTER INSERT ON LHostCheckTraceLog
FOR EACH ROW WHEN NEW.bHostCheck = 1
BEGIN
  SELECT RAISE(ABORT, '使用小时过小。')
  WHERE NEW.UseHours <= (SELECT ifnull(p.LastUseHours, 0) FROM V_CRMHostCheck p WHERE p.IID = NEW.VIID);
  UPDATE V_CRMHostCheck SET LastUseHours = NEW.UseHours WHERE IID = NEW.VIID;
END;
