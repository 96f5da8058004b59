-- Deliveries of hosts to customers on a SQL Server account book: a host has
-- at most one posted or rechecked delivery note. The check reads the other
-- notes of the host under update locks, so that of two programs delivering
-- the same host at once only the first gets through. A delivered host is no
-- longer in stock. Conventions as in 01_framework.sql.
CREATE TRIGGER TR_V_HostToCust_OneLive ON V_HostToCust AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted i
             JOIN V_HostToCust t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
             WHERE ISNULL(i.Status, 0) IN (0, 1) AND ISNULL(t.Status, 0) IN (0, 1))
    THROW 50161, N'该主机已经有交车单(可能刚由其他交车单交车),请重新验证该主机。', 1;
END;
GO

CREATE TRIGGER TR_V_HostToCust_OneLiveUpdate ON V_HostToCust AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF (UPDATE(Status) OR UPDATE(Host_IID))
     AND EXISTS (SELECT 1 FROM inserted i
                 JOIN V_HostToCust t WITH (UPDLOCK, HOLDLOCK) ON t.Host_IID = i.Host_IID AND t.IID <> i.IID
                 WHERE ISNULL(i.Status, 0) IN (0, 1) AND ISNULL(t.Status, 0) IN (0, 1))
    THROW 50162, N'该主机已经有交车单(可能刚由其他交车单交车),请重新验证该主机。', 1;
END;
GO

CREATE INDEX IX_V_HostToCust_SalePlace_IID ON V_HostToCust(SalePlace_IID);
GO

-- Hosts in stock (Status 0, not delivered) by their holder.
ALTER VIEW R_Chart_HostStorage_ByOrgan (Organ_IID, OrganType, StorageCnt, StorageDesc) AS
SELECT Organ_IID, isnull(OrganType,0), count(*), N'库存 ' + CAST(count(*) AS nvarchar(20)) + N'台'
FROM CHostObject h
WHERE Status=0
  AND NOT EXISTS (SELECT 1 FROM V_HostToCust t WHERE t.Host_IID = h.IID AND t.Status IN (0,1))
GROUP BY Organ_IID, OrganType;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'17');
GO
