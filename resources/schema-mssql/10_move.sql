-- Moves of hosts on a SQL Server account book: the host's current place
-- follows its move log, a move-log row of a move note is refused unless the
-- host still stands where the note says it comes from, a row is removed only
-- while no later row points at it, and the host then falls back.
-- Conventions as in 01_framework.sql.
CREATE TRIGGER TR_RHostMoveLog_CheckFrom ON RHostMoveLog AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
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

CREATE TRIGGER TR_RHostMoveLog_KeepChain ON RHostMoveLog AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM deleted d JOIN CHostObject h ON h.IID = d.Host_IID
             JOIN RHostMoveLog n ON n.PriorIID = d.IID)
    THROW 50106, N'该主机已有后续调拨,请先作废后续的调拨单。', 1;
END;
GO
EXEC sp_settriggerorder @triggername = N'TR_RHostMoveLog_KeepChain', @order = N'First', @stmttype = N'DELETE';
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
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'10');
GO
