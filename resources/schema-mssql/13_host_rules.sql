-- Hosts of a SQL Server account book keep the same rules as in an SQLite
-- book (resources/schema/13_host_rules.sql). Conventions as in
-- 01_framework.sql. The filtered index below needs QUOTED_IDENTIFIER and
-- ANSI_NULLS on where it is made and in every trigger that writes the
-- table, so the triggers that move hosts are made again under them.
SET QUOTED_IDENTIFIER ON;
SET ANSI_NULLS ON;
GO

-- Identity: a model and a serial number name one host. Serial numbers are
-- told apart by letter case, as SQLite compares them (a case-sensitive
-- collation on the serial-number columns), and a host without a serial
-- number (none or an empty one) is no part of the identity (a filtered
-- index), so any number of them may stand.
DROP INDEX UX_CHostObject_ModelSerial ON CHostObject;
DROP INDEX IX_CHostObject_Host_serial_number ON CHostObject;
ALTER TABLE CHostObject ALTER COLUMN Host_serial_number nvarchar(200) COLLATE Chinese_PRC_CS_AS NULL;
ALTER TABLE V_HostInStorage ALTER COLUMN Host_serial_number nvarchar(200) COLLATE Chinese_PRC_CS_AS NULL;
CREATE INDEX IX_CHostObject_Host_serial_number ON CHostObject(Host_serial_number);
CREATE UNIQUE INDEX UX_CHostObject_ModelSerial ON CHostObject(Host_model_IID, Host_serial_number)
  WHERE Host_serial_number IS NOT NULL AND Host_serial_number <> N'';
GO

-- The move log of a host is one chain: a new row points at the host's row
-- that no other row points at (the end of the chain), whatever its time. A
-- host whose chain has come to have two ends is not moved on until someone
-- looks at it. The triggers act on whole statements here and row by row in
-- SQLite, so a statement that writes or removes two rows of one host is
-- refused (the order of its rows is not known); rows of different hosts in
-- one statement are independent and give the same result on both engines.
CREATE INDEX IX_RHostMoveLog_PriorIID ON RHostMoveLog(PriorIID);
GO

DROP TRIGGER TR_RHostMoveLog_Prior;
GO
CREATE TRIGGER TR_RHostMoveLog_Prior ON RHostMoveLog AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i WHERE i.PriorIID IS NULL
             AND (SELECT COUNT(*) FROM RHostMoveLog p WHERE p.Host_IID = i.Host_IID AND p.IID <> i.IID
                  AND NOT EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = p.IID)) > 1)
    THROW 50107, N'该主机的调拨记录有两个末端,无法接续,请检查该主机的调拨记录。', 1;
  UPDATE m SET PriorIID = (SELECT p.IID FROM RHostMoveLog p
    WHERE p.Host_IID = m.Host_IID AND p.IID <> m.IID
      AND NOT EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = p.IID))
  FROM RHostMoveLog m JOIN inserted i ON i.IID = m.IID
  WHERE m.PriorIID IS NULL;
END;
GO

DROP TRIGGER TR_RHostMoveLog_CheckFrom;
GO
CREATE TRIGGER TR_RHostMoveLog_CheckFrom ON RHostMoveLog AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT Host_IID FROM inserted WHERE Host_IID IS NOT NULL GROUP BY Host_IID HAVING COUNT(*) > 1)
    THROW 50108, N'一条语句只能写入同一主机的一条调拨记录。', 1;
  IF EXISTS (SELECT 1 FROM inserted i JOIN V_HostMoveStorage m ON m.IID = i.VSourceIID
             WHERE NOT EXISTS (SELECT 1 FROM CHostObject h WHERE h.IID = i.Host_IID AND ISNULL(h.Status, 0) = 0
               AND ISNULL(h.Organ_IID, '00000000-0000-0000-0000-000000000000')
                 = ISNULL(m.FromLocIID, '00000000-0000-0000-0000-000000000000')
               AND ISNULL(h.OrganType, 0) = ISNULL(m.FromLocType, 0)
               AND ISNULL(h.Location, N'') = ISNULL(m.FromLocation, N'')))
    THROW 50105, N'该主机已不在调拨单所写的原停放位置(可能已被其他调拨单调走),请重新验证该主机。', 1;
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostMoveLog_CheckFrom', @order = N'First', @stmttype = N'INSERT';
GO

DROP TRIGGER TR_RHostMoveLog_MoveHost;
GO
CREATE TRIGGER TR_RHostMoveLog_MoveHost ON RHostMoveLog AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  UPDATE h SET Organ_IID = i.ToOrgan_IID, OrganType = i.ToOrganTYpe, Location = i.ToLocation,
    Status = CASE WHEN i.ToOrganTYpe = 101 THEN 0 ELSE 1 END
  FROM CHostObject h JOIN inserted i ON i.Host_IID = h.IID;
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostMoveLog_MoveHost', @order = N'Last', @stmttype = N'INSERT';
GO

DROP TRIGGER TR_RHostMoveLog_KeepChain;
GO
CREATE TRIGGER TR_RHostMoveLog_KeepChain ON RHostMoveLog AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT d.Host_IID FROM deleted d JOIN CHostObject h ON h.IID = d.Host_IID
             GROUP BY d.Host_IID HAVING COUNT(*) > 1)
    THROW 50109, N'一条语句只能删除同一主机的一条调拨记录,请逐张作废调拨单。', 1;
  IF EXISTS (SELECT 1 FROM deleted d JOIN CHostObject h ON h.IID = d.Host_IID
             JOIN RHostMoveLog n ON n.PriorIID = d.IID)
    THROW 50106, N'该主机已有后续调拨,请先作废后续的调拨单。', 1;
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostMoveLog_KeepChain', @order = N'First', @stmttype = N'DELETE';
GO

DROP TRIGGER TR_RHostMoveLog_FallBack;
GO
CREATE TRIGGER TR_RHostMoveLog_FallBack ON RHostMoveLog AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  UPDATE h SET Organ_IID = p.ToOrgan_IID, OrganType = p.ToOrganTYpe, Location = p.ToLocation,
    Status = CASE WHEN p.ToOrganTYpe = 101 THEN 0 ELSE 1 END
  FROM CHostObject h JOIN deleted d ON d.Host_IID = h.IID JOIN RHostMoveLog p ON p.IID = d.PriorIID;
  UPDATE h SET Organ_IID = m.FromLocIID, OrganType = m.FromLocType, Location = m.FromLocation, Status = 0
  FROM CHostObject h JOIN deleted d ON d.Host_IID = h.IID JOIN V_HostMoveStorage m ON m.IID = d.VSourceIID
  WHERE NOT EXISTS (SELECT 1 FROM RHostMoveLog p WHERE p.IID = d.PriorIID);
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostMoveLog_FallBack', @order = N'Last', @stmttype = N'DELETE';
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'13');
GO
