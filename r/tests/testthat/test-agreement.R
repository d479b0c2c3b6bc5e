# rate() gives veldra-rate's results, row for row: for typed texts, for the
# numbers they are, and for doubles of full precision.

# Texts around every step of the rating (the grid the other front ends are
# compared on): the limits (70, 100, 200), the substitutions for 0 or less,
# negative and huge readings, spaces, exponents, texts that are not numbers
# and a text CSV has to quote.
typed <- list(
    temperature = c("-40", "0", "20.1", "35.5", "70", "70.0000001", " 25 ", "2.5e1", "abc", "",
                    "-1e300"),
    humidity = c("0", "5", "37.25", "100", "100.5", "-20", "1,5"),
    wind = c("0", "10", "19.99", "45", "200", "201", "+7"),
    days_since_rain = c("-1", "0", "0.5", "1", "3.2", "14", "x"),
    rainfall = c("-2", "0", "0.3", "2.7", "38.5", "120")
)
grid <- expand.grid(typed, stringsAsFactors = FALSE)

test_that("the typed grid as texts gives veldra-rate's results", {
    records <- veldra_rate_rows(grid)
    ours <- do.call(rate, grid)
    expect_same_results(ours, records)
    # The grid reaches every kind of outcome.
    expect_true(any(ours$error == "") && any(ours$error != ""))
    expect_setequal(levels(droplevels(ours$danger_class)), c("Blue", "Green", "Yellow", "Orange", "Red"))
    expect_true(anyNA(ours$danger_class[ours$error == ""]))
})

test_that("the typed grid as numbers gives veldra-rate's results for its texts", {
    numbers <- suppressWarnings(lapply(grid, as.numeric))
    all_numbers <- Reduce(`&`, lapply(numbers, function(x) !is.na(x)))
    expect_gt(sum(all_numbers), 1000)
    records <- veldra_rate_rows(grid[all_numbers, ])
    numeric_rows <- lapply(numbers, `[`, all_numbers)
    expect_same_results(do.call(rate, numeric_rows), records)
    # Integers are rated as the numbers they are.
    whole <- list(c(-40L, 0L, 25L, 70L, 71L), c(0L, 5L, 100L, 101L, 40L), 20L, c(-1L, 0L, 14L, 3L, 1L), 0L)
    expect_equal(do.call(rate, whole), do.call(rate, lapply(whole, as.double)))
    expect_equal(do.call(rate, whole), do.call(rate, lapply(whole, as.character)))
})

test_that("doubles of full precision near the class bounds give veldra-rate's results", {
    n <- 4000
    # One irrational step per sequence drawn.
    steps <- sqrt(c(2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71))
    step <- 0
    draw <- function(lo, hi) {
        step <<- step + 1
        spread(n, lo, hi, steps[step])
    }
    # Readings within a few units in the last place of decimals with one
    # place, the kind that cross a bound when read as another double, and
    # uniform ones of all 17 digits, half and half.
    near <- function(lo, hi) {
        tenths <- round(draw(lo, hi), 1)
        tenths * (1 + floor(draw(-4, 5)) * .Machine$double.eps)
    }
    either <- function(lo, hi) ifelse(draw(0, 1) < 0.5, near(lo, hi), draw(lo, hi))
    doubles <- list(
        temperature = either(-5, 72),
        humidity = either(0, 101),
        wind = either(0, 150),
        days_since_rain = either(-1, 30),
        rainfall = either(-1, 120)
    )
    texts <- lapply(doubles, veldra:::.reading_texts)
    # Each text reads back as its double, in R's reader too for these.
    expect_equal(lapply(texts, as.numeric), doubles)
    ours <- do.call(rate, doubles)
    expect_same_results(ours, veldra_rate_rows(texts))
    expect_equal(do.call(rate, texts), ours)
    expect_gt(length(unique(ours$danger_class)), 4)
})

test_that("a double is rated as its shortest text, not as R prints it", {
    cases <- c(20.1, 0.1 + 0.2, -0, 1e-5, 2^60, 5e-324, 1e22, 123456.789)
    expect_equal(veldra:::.reading_texts(cases),
                 c("20.1", "0.30000000000000004", "-0", "1e-05", "1.152921504606847e+18",
                   "5e-324", "1e+22", "123456.789"))
    # These print as 41.6, 73, 12.3 and 51.2 in R; rated as what they are,
    # the rainfall on the other side of a bound from 51.2's.
    exact <- rate(41.599999999999994, 72.99999999999996, 40.1, 12.299999999999999,
                  51.199999999999996)
    expect_equal(exact, rate("41.599999999999994", "72.99999999999996", "40.1",
                             "12.299999999999999", "51.199999999999996"))
    expect_equal(exact$rating, 76L)
    expect_equal(as.character(exact$danger_class), "Red")
    expect_false(rate(41.599999999999994, 72.99999999999996, 40.1, 12.299999999999999,
                      51.2)$rating == 76L)
})
