-- Approval flows: every handler turn keeps an IID of its own. An earlier turn
-- of a step is moved to a new IID before the step's next turn is written, so
-- the whole history of a flow stays after returns and transfers.
CREATE UNIQUE INDEX IF NOT EXISTS UX_LFlowLog_IID ON LFlowLog(IID);
