-- Passwords are kept only as their digests (MD5PassWrd): a plain text that
-- an older program wrote into PassWrd is removed.
UPDATE Audit SET PassWrd = NULL WHERE PassWrd IS NOT NULL;
