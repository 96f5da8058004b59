-- Moves of hosts: the data base keeps the host's current place (Status,
-- Organ_IID, OrganType, Location of CHostObject) in step with the host's
-- move log. A move-log row written for a move note is refused unless the
-- host still stands, in the dealer's storage, where the note says it comes
-- from (no holder and the null GUID are the same place): of two programs
-- moving the same host at once only the first gets through. The row then moves the host (out of storage, Status 1, unless
-- the target is a sale place). A row is removed only while no later row of
-- the host points at it, and the host falls back to the place of the row
-- before it, or to where the voided note took it from. A host row that goes
-- away takes its rows with it (09_hosts.sql): no check applies then.
CREATE TRIGGER IF NOT EXISTS TR_RHostMoveLog_CheckFrom BEFORE INSERT ON RHostMoveLog
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM V_HostMoveStorage m WHERE m.IID = NEW.VSourceIID)
BEGIN
  SELECT RAISE(ABORT, '该主机已不在调拨单所写的原停放位置(可能已被其他调拨单调走),请重新验证该主机。')
  WHERE NOT EXISTS (SELECT 1 FROM CHostObject h, V_HostMoveStorage m
    WHERE h.IID = NEW.Host_IID AND m.IID = NEW.VSourceIID AND ifnull(h.Status, 0) = 0
      AND ifnull(h.Organ_IID, '{00000000-0000-0000-0000-000000000000}')
        = ifnull(m.FromLocIID, '{00000000-0000-0000-0000-000000000000}') COLLATE NOCASE
      AND ifnull(h.OrganType, 0) = ifnull(m.FromLocType, 0)
      AND ifnull(h.Location, '') = ifnull(m.FromLocation, ''));
END;

CREATE TRIGGER IF NOT EXISTS TR_RHostMoveLog_MoveHost AFTER INSERT ON RHostMoveLog
FOR EACH ROW
BEGIN
  UPDATE CHostObject SET Organ_IID = NEW.ToOrgan_IID, OrganType = NEW.ToOrganTYpe, Location = NEW.ToLocation,
    Status = CASE WHEN NEW.ToOrganTYpe = 101 THEN 0 ELSE 1 END
  WHERE IID = NEW.Host_IID;
END;

CREATE TRIGGER IF NOT EXISTS TR_RHostMoveLog_KeepChain BEFORE DELETE ON RHostMoveLog
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM CHostObject h WHERE h.IID = OLD.Host_IID)
BEGIN
  SELECT RAISE(ABORT, '该主机已有后续调拨,请先作废后续的调拨单。')
  WHERE EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = OLD.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_RHostMoveLog_FallBack AFTER DELETE ON RHostMoveLog
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM CHostObject h WHERE h.IID = OLD.Host_IID)
BEGIN
  UPDATE CHostObject SET
    Organ_IID = (SELECT p.ToOrgan_IID FROM RHostMoveLog p WHERE p.IID = OLD.PriorIID),
    OrganType = (SELECT p.ToOrganTYpe FROM RHostMoveLog p WHERE p.IID = OLD.PriorIID),
    Location = (SELECT p.ToLocation FROM RHostMoveLog p WHERE p.IID = OLD.PriorIID),
    Status = (SELECT CASE WHEN p.ToOrganTYpe = 101 THEN 0 ELSE 1 END FROM RHostMoveLog p WHERE p.IID = OLD.PriorIID)
  WHERE IID = OLD.Host_IID AND EXISTS (SELECT 1 FROM RHostMoveLog p WHERE p.IID = OLD.PriorIID);
  UPDATE CHostObject SET
    Organ_IID = (SELECT m.FromLocIID FROM V_HostMoveStorage m WHERE m.IID = OLD.VSourceIID),
    OrganType = (SELECT m.FromLocType FROM V_HostMoveStorage m WHERE m.IID = OLD.VSourceIID),
    Location = (SELECT m.FromLocation FROM V_HostMoveStorage m WHERE m.IID = OLD.VSourceIID),
    Status = 0
  WHERE IID = OLD.Host_IID AND NOT EXISTS (SELECT 1 FROM RHostMoveLog p WHERE p.IID = OLD.PriorIID)
    AND EXISTS (SELECT 1 FROM V_HostMoveStorage m WHERE m.IID = OLD.VSourceIID);
END;
