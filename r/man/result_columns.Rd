\name{result_columns}
\alias{result_columns}
\alias{refusal_kinds}
\title{The result columns and the kinds of refusal}
\description{
The columns every front end of the Veldra Calculator writes, in their
order, and the codes of why readings were refused, as the rasters of
\code{\link{rate_raster}} and \command{veldra-rate}'s other front ends
give them.
}
\usage{
result_columns()
refusal_kinds()
}
\value{
\code{result_columns()}: a data frame of each column's \code{name},
\code{kind}, \code{title} and \code{units}. \code{refusal_kinds()}: a data
frame of each kind's \code{code}, \code{name} and \code{meaning}.
}
\examples{
result_columns()
refusal_kinds()
}
