"""Print the tests of a unittest module as unittest finds them, one
Class.test_method a line: list_python_tests.py DIRECTORY MODULE."""
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
module = __import__(sys.argv[2])


def cases(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from cases(test)
        else:
            yield test


for case in cases(unittest.defaultTestLoader.loadTestsFromModule(module)):
    print(f'{type(case).__name__}.{case._testMethodName}')
