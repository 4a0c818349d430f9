"""Run one test by name (Class.test_method), of test_console or of the
module named second; exit status 77 when it was skipped, so that ctest
reports it as skipped."""
import importlib
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
module = importlib.import_module(sys.argv[2] if len(sys.argv) > 2 else 'test_console')
suite = unittest.defaultTestLoader.loadTestsFromName(sys.argv[1], module)
result = unittest.TextTestRunner(verbosity=2).run(suite)
if result.skipped and result.wasSuccessful() and result.testsRun == len(result.skipped):
    sys.exit(77)
sys.exit(0 if result.wasSuccessful() else 1)
