-- The loan procedure's fixed steps: the first step a customer agreement
-- writes for a financed host, and the four steps the loan-step logs know by
-- their IIDs (未送.资料不全, 未送.资料齐全, 已送, 已放), as built-in rows of the
-- work-process register (Internal: never deleted), with successor lists
-- that walk a host from the agreement to the loan paid out. A book that
-- already holds one of them keeps its row, which becomes built-in.
INSERT INTO EWorkProcess (IID, PathIID, Status, Comments, Internal, Frequency, SN, WorkProcessName, NextAvableProcessTxt, NextAvableProcessXML)
SELECT s.IID, s.PathIID, s.Status, s.Comments, s.Internal, s.Frequency, s.SN, s.WorkProcessName, s.NextAvableProcessTxt, s.NextAvableProcessXML
FROM (SELECT '{E250AE7B-2E67-452A-9572-EE19DBB5F516}' AS IID, '{43F34AFC-A5CB-4624-94BC-11F06D9C4048}' AS PathIID, 0 AS Status, '系统内置' AS Comments, 1 AS Internal, 1 AS Frequency, '01' AS SN, '已签合同' AS WorkProcessName, '未送.资料不全; 未送.资料齐全' AS NextAvableProcessTxt, '<IIDList><Row IID="{A28E5541-859A-43FA-B949-26BC3AB89ADC}"/><Row IID="{28BCF4DF-EF2D-461D-B861-9EEBE7A05F8A}"/></IIDList>' AS NextAvableProcessXML
  UNION ALL SELECT '{A28E5541-859A-43FA-B949-26BC3AB89ADC}' AS IID, '{43F34AFC-A5CB-4624-94BC-11F06D9C4048}' AS PathIID, 0 AS Status, '系统内置' AS Comments, 1 AS Internal, 2 AS Frequency, '02' AS SN, '未送.资料不全' AS WorkProcessName, '未送.资料齐全; 已送' AS NextAvableProcessTxt, '<IIDList><Row IID="{28BCF4DF-EF2D-461D-B861-9EEBE7A05F8A}"/><Row IID="{A629169D-977A-41F4-85BB-E79B5C079074}"/></IIDList>' AS NextAvableProcessXML
  UNION ALL SELECT '{28BCF4DF-EF2D-461D-B861-9EEBE7A05F8A}' AS IID, '{43F34AFC-A5CB-4624-94BC-11F06D9C4048}' AS PathIID, 0 AS Status, '系统内置' AS Comments, 1 AS Internal, 3 AS Frequency, '03' AS SN, '未送.资料齐全' AS WorkProcessName, '已送; 未送.资料不全' AS NextAvableProcessTxt, '<IIDList><Row IID="{A629169D-977A-41F4-85BB-E79B5C079074}"/><Row IID="{A28E5541-859A-43FA-B949-26BC3AB89ADC}"/></IIDList>' AS NextAvableProcessXML
  UNION ALL SELECT '{A629169D-977A-41F4-85BB-E79B5C079074}' AS IID, '{43F34AFC-A5CB-4624-94BC-11F06D9C4048}' AS PathIID, 0 AS Status, '系统内置' AS Comments, 1 AS Internal, 4 AS Frequency, '04' AS SN, '已送' AS WorkProcessName, '已放; 未送.资料不全' AS NextAvableProcessTxt, '<IIDList><Row IID="{33848F06-8D4B-45C6-AB49-0DDDDD92C162}"/><Row IID="{A28E5541-859A-43FA-B949-26BC3AB89ADC}"/></IIDList>' AS NextAvableProcessXML
  UNION ALL SELECT '{33848F06-8D4B-45C6-AB49-0DDDDD92C162}' AS IID, '{43F34AFC-A5CB-4624-94BC-11F06D9C4048}' AS PathIID, 0 AS Status, '系统内置' AS Comments, 1 AS Internal, 5 AS Frequency, '05' AS SN, '已放' AS WorkProcessName, '' AS NextAvableProcessTxt, '<IIDList/>' AS NextAvableProcessXML) s
WHERE NOT EXISTS (SELECT 1 FROM EWorkProcess w WHERE w.IID = s.IID);
UPDATE EWorkProcess SET Internal = 1 WHERE IID IN ('{E250AE7B-2E67-452A-9572-EE19DBB5F516}', '{A28E5541-859A-43FA-B949-26BC3AB89ADC}', '{28BCF4DF-EF2D-461D-B861-9EEBE7A05F8A}', '{A629169D-977A-41F4-85BB-E79B5C079074}', '{33848F06-8D4B-45C6-AB49-0DDDDD92C162}');
