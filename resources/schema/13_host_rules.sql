-- Hosts keep the same rules in an SQLite book as on SQL Server
-- (resources/schema-mssql/13_host_rules.sql).
--
-- Identity: a model and a serial number name one host. Serial numbers are
-- told apart by letter case (the column compares as written), and a host
-- without a serial number (none or an empty one) is no part of the identity,
-- so any number of them may stand.
DROP INDEX IF EXISTS UX_CHostObject_ModelSerial;
CREATE UNIQUE INDEX IF NOT EXISTS UX_CHostObject_ModelSerial ON CHostObject(Host_model_IID, Host_serial_number)
  WHERE Host_serial_number IS NOT NULL AND Host_serial_number <> '';

-- The move log of a host is one chain: a new row points at the host's row
-- that no other row points at (the end of the chain), whatever its time. A
-- host whose chain has come to have two ends is not moved on until someone
-- looks at it. On SQL Server a statement may not write two rows of one host
-- (their order is not known there); here the rows of a statement follow one
-- another as if written one by one.
CREATE INDEX IF NOT EXISTS IX_RHostMoveLog_PriorIID ON RHostMoveLog(PriorIID);

DROP TRIGGER IF EXISTS TR_RHostMoveLog_Prior;
CREATE TRIGGER IF NOT EXISTS TR_RHostMoveLog_Prior AFTER INSERT ON RHostMoveLog
FOR EACH ROW WHEN NEW.PriorIID IS NULL
BEGIN
  SELECT RAISE(ABORT, '该主机的调拨记录有两个末端,无法接续,请检查该主机的调拨记录。')
  WHERE (SELECT count(*) FROM RHostMoveLog p WHERE p.Host_IID = NEW.Host_IID AND p.rowid <> NEW.rowid
    AND NOT EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = p.IID)) > 1;
  UPDATE RHostMoveLog SET PriorIID = (SELECT p.IID FROM RHostMoveLog p
    WHERE p.Host_IID = NEW.Host_IID AND p.rowid <> NEW.rowid
      AND NOT EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = p.IID))
  WHERE rowid = NEW.rowid;
END;
