// Intentionally empty: a subsystem that has no units yet.
