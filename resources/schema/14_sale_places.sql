-- The sale place a host counts for when a user's sale places limit the hosts
-- he sees (host searches, host pick lists): the place it stands at while it
-- is in the dealer's storage (type 101); out of storage, the sale place it
-- stood at before its latest move (the target of the move-log row before
-- that move, else where the move note took it from), else the place of its
-- receipt. (13_host_rules.sql indexes the move log's PriorIID.)
CREATE VIEW IF NOT EXISTS R_HostSalePlace (Host_IID, SalePlace_IID) AS
SELECT h.IID,
  CASE WHEN h.OrganType = 101 THEN h.Organ_IID ELSE coalesce(
    (SELECT p.ToOrgan_IID FROM RHostMoveLog l JOIN RHostMoveLog p ON p.IID = l.PriorIID
      WHERE l.Host_IID = h.IID AND p.ToOrganTYpe = 101
        AND NOT EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = l.IID) LIMIT 1),
    (SELECT m.FromLocIID FROM RHostMoveLog l JOIN V_HostMoveStorage m ON m.IID = l.VSourceIID
      WHERE l.Host_IID = h.IID AND l.PriorIID IS NULL AND m.FromLocType = 101
        AND NOT EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = l.IID) LIMIT 1),
    (SELECT r.SalePlace_IID FROM V_HostInStorage r WHERE r.Host_IID = h.IID AND r.Status IN (0, 1)
      ORDER BY r.VrDate DESC LIMIT 1)) END
FROM CHostObject h;
