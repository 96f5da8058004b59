-- A login name belongs to one user: no two users that may log in or be
-- enabled again (status 0 or -1) share it. The save of a new user tests the
-- name inside its write transaction and tells the form's message; these
-- triggers refuse the row whatever writes it, so that of two programs
-- making a user of one name at once only the first gets through.
--
-- Triggers rather than a unique index, so that a book whose users already
-- share a name is brought up to date all the same: those rows stay; only a
-- row that takes a name (a new user, a name changed, a user given status 0
-- or -1 again) is refused while another such user has it. Conventions as in
-- 01_framework.sql.

CREATE TRIGGER IF NOT EXISTS TR_Audit_OneName BEFORE INSERT ON Audit
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, -1) AND NEW.UserName IS NOT NULL
BEGIN
  SELECT RAISE(ABORT, '[用户名]不能为重复。')
  WHERE EXISTS (SELECT 1 FROM Audit t
    WHERE t.UserName = NEW.UserName AND t.Status IN (0, -1) AND t.IID <> NEW.IID);
END;

CREATE TRIGGER IF NOT EXISTS TR_Audit_OneNameUpdate BEFORE UPDATE OF UserName, Status ON Audit
FOR EACH ROW WHEN ifnull(NEW.Status, 0) IN (0, -1) AND NEW.UserName IS NOT NULL
  AND NOT (ifnull(OLD.Status, 0) IN (0, -1) AND OLD.UserName IS NEW.UserName)
BEGIN
  SELECT RAISE(ABORT, '[用户名]不能为重复。')
  WHERE EXISTS (SELECT 1 FROM Audit t
    WHERE t.UserName = NEW.UserName AND t.Status IN (0, -1) AND t.IID <> NEW.IID);
END;
