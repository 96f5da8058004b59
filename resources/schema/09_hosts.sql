-- Hosts: a host is one row of CHostObject, unique by model and serial number
-- whatever its status (the receipt into storage checks it in its save batch
-- too). The move log keeps one row per move of a host; PriorIID points at
-- the host's previous row and is filled by the data base on insert. The
-- receipt views split money received into the host part and the charges.
CREATE UNIQUE INDEX IF NOT EXISTS UX_CHostObject_ModelSerial ON CHostObject(Host_model_IID, Host_serial_number);

CREATE TABLE IF NOT EXISTS RHostMoveLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PriorIID TEXT COLLATE NOCASE,
  Host_IID TEXT COLLATE NOCASE,
  ToOrgan_IID TEXT COLLATE NOCASE,
  ToOrganTYpe INTEGER DEFAULT 0,
  ToLocation TEXT,
  VSN TEXT,
  VSourceTypeIID TEXT COLLATE NOCASE,
  VSourceIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IF NOT EXISTS IX_RHostMoveLog_Host_IID ON RHostMoveLog(Host_IID);
CREATE INDEX IF NOT EXISTS IX_RHostMoveLog_VSourceIID ON RHostMoveLog(VSourceIID);

-- A new move-log row points at the same host's row written before it.
CREATE TRIGGER IF NOT EXISTS TR_RHostMoveLog_Prior AFTER INSERT ON RHostMoveLog
FOR EACH ROW WHEN NEW.PriorIID IS NULL
BEGIN
  UPDATE RHostMoveLog SET PriorIID = (SELECT p.IID FROM RHostMoveLog p
    WHERE p.Host_IID = NEW.Host_IID AND p.rowid < NEW.rowid ORDER BY p.rowid DESC LIMIT 1)
  WHERE rowid = NEW.rowid;
END;

-- A host row that goes away takes its move-log rows with it.
CREATE TRIGGER IF NOT EXISTS TR_CHostObject_DeleteMoveLog AFTER DELETE ON CHostObject
FOR EACH ROW
BEGIN
  DELETE FROM RHostMoveLog WHERE Host_IID = OLD.IID;
END;

-- Money received for the host price, and for everything else (charges).
CREATE VIEW IF NOT EXISTS VHostReceiveMoney_Host AS
SELECT IID, Status, VrDate, Host_IID, Cust_IID, SalePlace_IID, MoneySource, UseFor, Amount
FROM V_HostReceiveMoney WHERE UseFor = '主机款';

CREATE VIEW IF NOT EXISTS VHostReceiveMoney_Charge AS
SELECT IID, Status, VrDate, Host_IID, Cust_IID, SalePlace_IID, MoneySource, UseFor, Amount
FROM V_HostReceiveMoney WHERE ifnull(UseFor, '') <> '主机款';

-- The advances paid for a host and what of them came back, one row per host.
CREATE VIEW IF NOT EXISTS R_Host_MortgageReceiveAble AS
SELECT b.Host_IID AS Host_IID,
  round(ifnull(b.LeasingTotal, 0) - ifnull((SELECT moneysum(r.Amount) FROM V_HostLeasingReceived r
    WHERE r.Host_IID = b.Host_IID AND r.Status IN (0, 1)), 0), 4) AS LeasingReceiveAbleAmount,
  ifnull((SELECT moneysum(r.Amount) FROM V_HostLeasingReceived r
    WHERE r.Host_IID = b.Host_IID AND r.Status IN (0, 1)), 0) AS ReceivedAmount
FROM CHostObject_MortgageBack b;
