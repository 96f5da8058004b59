-- Deliveries of hosts to customers. A host counts as delivered while a
-- posted or rechecked delivery note (V_HostToCust, 04_documents.sql) names
-- it; no column of the host row records it. A host has at most one such
-- note: the data base refuses a second one inside the write transaction that
-- saves it, so that of two programs delivering the same host at once only
-- the first gets through. Voiding or deleting the note makes the host
-- deliverable again. A delivered host is no longer in stock.
CREATE TRIGGER IF NOT EXISTS TR_V_HostToCust_OneLive BEFORE INSERT ON V_HostToCust
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有交车单(可能刚由其他交车单交车),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostToCust t
    WHERE t.Host_IID = NEW.Host_IID AND ifnull(t.Status, 0) IN (0, 1) AND t.IID <> NEW.IID);
END;

-- The same when a draft is posted or a note is given another host.
CREATE TRIGGER IF NOT EXISTS TR_V_HostToCust_OneLiveUpdate BEFORE UPDATE OF Status, Host_IID ON V_HostToCust
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, 1) AND NEW.Host_IID IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '该主机已经有交车单(可能刚由其他交车单交车),请重新验证该主机。')
  WHERE EXISTS (SELECT 1 FROM V_HostToCust t
    WHERE t.Host_IID = NEW.Host_IID AND ifnull(t.Status, 0) IN (0, 1) AND t.IID <> NEW.IID);
END;

CREATE INDEX IF NOT EXISTS IX_V_HostToCust_SalePlace_IID ON V_HostToCust(SalePlace_IID);

-- Hosts in stock (Status 0, not delivered) by their holder.
DROP VIEW IF EXISTS R_Chart_HostStorage_ByOrgan;
CREATE VIEW R_Chart_HostStorage_ByOrgan (Organ_IID, OrganType, StorageCnt, StorageDesc) AS
SELECT Organ_IID, ifnull(OrganType,0), count(*), '库存 ' || count(*) || '台'
FROM CHostObject h
WHERE Status=0
  AND NOT EXISTS (SELECT 1 FROM V_HostToCust t WHERE t.Host_IID = h.IID AND t.Status IN (0,1))
GROUP BY Organ_IID, OrganType;
