"""Run one test of test_console by name (Class.test_method); exit status 77
when it was skipped, so that ctest reports it as skipped."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_console  # noqa: E402

suite = unittest.defaultTestLoader.loadTestsFromName(sys.argv[1], test_console)
result = unittest.TextTestRunner(verbosity=2).run(suite)
if result.skipped and result.wasSuccessful() and result.testsRun == len(result.skipped):
    sys.exit(77)
sys.exit(0 if result.wasSuccessful() else 1)
