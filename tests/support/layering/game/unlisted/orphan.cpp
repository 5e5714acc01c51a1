// Not built: a folder that no game library holds.
