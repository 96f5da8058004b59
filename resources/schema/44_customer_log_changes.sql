-- The contact persons (LCustLinkManLog) and grades (LCustLevalLog) of a
-- customer record when each row was last edited: an edit or a delete
-- compares the time with the copy it was made from, so that a copy read
-- before another user's edit or delete writes nothing. Null (every row not
-- edited since it was made, and every older row): never edited.
ALTER TABLE LCustLinkManLog ADD COLUMN ModifiedTime TEXT;
ALTER TABLE LCustLevalLog ADD COLUMN ModifiedTime TEXT;
