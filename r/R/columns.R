# The rating library's tables, read once when the package loads.

.columns <- new.env(parent = emptyenv())

.onLoad <- function(libname, pkgname) {
    .columns$results <- .result_columns()
    .columns$refusals <- .refusal_kinds()
    .columns$readings <- .reading_names()
}

result_columns <- function() {
    data.frame(
        name = vapply(.columns$results, `[[`, "", "name"),
        kind = vapply(.columns$results, `[[`, "", "kind"),
        title = vapply(.columns$results, `[[`, "", "title"),
        units = vapply(.columns$results, `[[`, "", "units"),
        stringsAsFactors = FALSE
    )
}

refusal_kinds <- function() {
    .columns$refusals
}
