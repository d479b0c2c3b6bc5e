library(testthat)
library(veldra)

test_check("veldra")
