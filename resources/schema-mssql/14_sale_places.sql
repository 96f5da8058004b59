-- The sale place a host counts for when a user's sale places limit the hosts
-- he sees: where it stands while in the dealer's storage, else the sale place
-- it stood at before its latest move, else the place of its receipt.
-- Conventions as in 01_framework.sql.
CREATE VIEW R_HostSalePlace (Host_IID, SalePlace_IID) AS
SELECT h.IID,
  CASE WHEN h.OrganType = 101 THEN h.Organ_IID ELSE COALESCE(
    (SELECT TOP 1 p.ToOrgan_IID FROM RHostMoveLog l JOIN RHostMoveLog p ON p.IID = l.PriorIID
      WHERE l.Host_IID = h.IID AND p.ToOrganTYpe = 101
        AND NOT EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = l.IID)),
    (SELECT TOP 1 m.FromLocIID FROM RHostMoveLog l JOIN V_HostMoveStorage m ON m.IID = l.VSourceIID
      WHERE l.Host_IID = h.IID AND l.PriorIID IS NULL AND m.FromLocType = 101
        AND NOT EXISTS (SELECT 1 FROM RHostMoveLog n WHERE n.PriorIID = l.IID)),
    (SELECT TOP 1 r.SalePlace_IID FROM V_HostInStorage r WHERE r.Host_IID = h.IID AND r.Status IN (0, 1)
      ORDER BY r.VrDate DESC)) END
FROM CHostObject h;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'14');
GO
