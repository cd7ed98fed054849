"""Level 1's scenario generator: level 1 has its own engine and exports no
tables, so its rules are written here as test data (tables.py) and the
routes are planned from them (play.py); the scenarios are scenarios.py.
It writes with the level platform's scenario writer and shell steps
(playgen.script, playgen.shell).
"""
